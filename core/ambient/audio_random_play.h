#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

// Plays its object's sound again and again, after random waits.
class AudioRandomPlay : public engine::Component {
public:
    bool isEnabled = false;
    float MinDelay = 5.0f;
    float MaxDelay = 10.0f;

    // Any call restarts the wait from the beginning.
    void SetIsEnabled(bool _isEnabled);

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    engine::Routine PlayRandom();

    engine::Handle<engine::AudioSource> AudioSource;
    engine::RoutineHandle Routine_PlayRandom;
};
