#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// Near the end of the level: brings in the end music in place of the level's, once.
class TriggerEndMusic : public engine::Component {
public:
    engine::Handle<engine::AudioSource> AudioSource_EndMusic;

protected:
    void whenCreated() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    static constexpr float kEndMusicVolume = 0.6f;
    static constexpr float kEndMusicFadeSeconds = 3.0f;
    static constexpr float kLevelMusicFadeSeconds = 1.0f;

    engine::Handle<engine::Collider> TriggerCollider;
};
