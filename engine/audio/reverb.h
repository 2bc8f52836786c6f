#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {

// A small algorithmic reverb: per channel, parallel damped feedback combs
// into allpasses in series. Its settings glide to a new target over a time.
class Reverb {
public:
    Reverb();

    void moveTo(const ReverbSettings& target, float seconds);
    // Adds the reverb of the mono `input` into the stereo `output`.
    void process(const float* input, float* output, int frames);
    const ReverbSettings& current() const { return current_; }

private:
    static constexpr int kCombs = 4;
    static constexpr int kAllpasses = 2;

    struct Delay {
        std::vector<float> line;
        int at = 0;
        float store = 0.0f;  // the comb's low-passed feedback
    };
    struct Channel {
        std::array<Delay, kCombs> combs;
        std::array<Delay, kAllpasses> allpasses;
    };

    void glide(int frames);
    float channelSample(Channel& channel, float in, float feedback, float damping);

    std::array<Channel, 2> channels_;
    ReverbSettings current_;
    ReverbSettings from_;
    ReverbSettings target_;
    int glideFrames_ = 0;
    int glideDone_ = 0;
};

}  // namespace engine
