#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// A cinematic: plays for its length on game time and calls its signals'
// receivers when their times are reached.
class TimelinePlayer : public Component {
public:
    struct Signal {
        float time = 0.0f;
        std::function<void()> receiver;
    };

    float length = 1.0f;
    std::vector<Signal> signals;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

protected:
    void everyFrame() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
