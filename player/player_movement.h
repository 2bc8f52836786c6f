#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// First-person body movement. Until walking lands it holds the switches
// that the level's sequences set.
class PlayerMovement : public engine::Component {
public:
    static inline engine::Handle<PlayerMovement> instance;

    bool canMove = false;

    void SetCanPlayLandingAudioIsEnabled(bool isEnabled) { CanPlayLandingAudio = isEnabled; }
    bool GetCanPlayLandingAudio() const { return CanPlayLandingAudio; }

protected:
    void whenCreated() override { instance = this; }

private:
    bool CanPlayLandingAudio = false;
};
