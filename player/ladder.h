#pragma once

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/i_interactable.h"

// A ladder climbed behind a fade: it takes the player to whichever of its two
// ends is farther from him, so one ladder serves both ways.
class Ladder : public engine::Component, public I_Interactable {
public:
    bool isClimbing = false;
    engine::Handle<engine::GameObject> TopExit;
    engine::Handle<engine::GameObject> BottomExit;
    engine::Handle<engine::AudioSource> AudioSource_Ladder;

    void OnInteract() override { startRoutine(UseLadder()); }

protected:
    void whenCreated() override { AudioSource_Ladder = gameObject().getComponent<engine::AudioSource>(); }

private:
    engine::Routine UseLadder();
    const engine::Transform& FartherExit(glm::vec3 from) const;
};
