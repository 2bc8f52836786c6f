#pragma once

#include "engine/scene/component.h"

namespace engine {

// A particle effect; what it looks like is the renderer's.
class ParticleSystem : public Component {
public:
    bool playOnAwake = false;
    float startSize = 1.0f;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

protected:
    void whenEnabled() override {
        if (playOnAwake) playing_ = true;
    }

private:
    bool playing_ = false;
};

}  // namespace engine
