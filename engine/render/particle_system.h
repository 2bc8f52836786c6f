#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A particle effect. Rain falls as streaks in a box around its object; a glow
// is one light sprite of `startSize` metres at its object.
class ParticleSystem : public Component {
public:
    enum class Look { Glow, Rain };

    bool playOnAwake = false;
    float startSize = 1.0f;
    Look look = Look::Glow;
    glm::vec4 color{1.0f, 0.85f, 0.55f, 1.0f};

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
