#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

// Starts its object's sound a while after the object is created.
class DelayAudioLoopStart : public engine::Component {
public:
    float DelayBeforeStart = 1.0f;

protected:
    void whenCreated() override;

private:
    engine::Routine PlayWithDelay();

    engine::Handle<engine::AudioSource> AudioSource;
};
