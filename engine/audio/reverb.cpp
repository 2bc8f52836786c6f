/*
 * Turns a mono signal into a stereo tail and adds it to what the output already holds. Each
 * process call first moves the settings one step along their glide and derives feedback and
 * damping from them, which then stay fixed for the whole call. Both channels receive the same
 * input and differ in the lengths of their delay lines, which keep their contents between calls.
 */
#include "engine/audio/reverb.h"

#include <algorithm>

#include "engine/audio/synth.h"

namespace engine {

namespace {
// Mutually prime lengths (samples at 48 kHz) so that the echoes do not line
// up into a buzz; the right channel's are a little longer, for width.
constexpr std::array<int, 4> kCombLengths{1433, 1601, 1759, 1867};
constexpr std::array<int, 2> kAllpassLengths{347, 563};
constexpr int kRightSpread = 29;
constexpr float kAllpassGain = 0.5f;

float mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

Reverb::Reverb() {
    for (int c = 0; c < 2; ++c) {
        const int spread = c * kRightSpread;
        for (int i = 0; i < kCombs; ++i) channels_[c].combs[i].line.assign(kCombLengths[i] + spread, 0.0f);
        for (int i = 0; i < kAllpasses; ++i) channels_[c].allpasses[i].line.assign(kAllpassLengths[i] + spread, 0.0f);
    }
    from_ = target_ = current_;
}

// Starts from the settings in force now, so a move asked for in mid-glide does not jump. The
// minimum of one frame lets zero seconds take full effect on the next process call that has frames
// to fill.
void Reverb::moveTo(const ReverbSettings& target, float seconds) {
    from_ = current_;
    target_ = target;
    glideFrames_ = std::max(1, static_cast<int>(seconds * synth::kSampleRate));
    glideDone_ = 0;
}

void Reverb::glide(int frames) {
    if (glideDone_ >= glideFrames_) return;
    glideDone_ = std::min(glideFrames_, glideDone_ + frames);
    const float t = static_cast<float>(glideDone_) / static_cast<float>(glideFrames_);
    current_.roomSize = mix(from_.roomSize, target_.roomSize, t);
    current_.damping = mix(from_.damping, target_.damping, t);
    current_.wet = mix(from_.wet, target_.wet, t);
}

float Reverb::channelSample(Channel& channel, float in, float feedback, float damping) {
    float out = 0.0f;
    for (Delay& comb : channel.combs) {
        const float delayed = comb.line[comb.at];
        // A low-pass inside the loop: the higher the damping, the faster high frequencies die away
        // with each pass.
        comb.store = delayed * (1.0f - damping) + comb.store * damping;
        comb.line[comb.at] = in + comb.store * feedback;
        if (++comb.at == static_cast<int>(comb.line.size())) comb.at = 0;
        out += delayed;
    }
    for (Delay& allpass : channel.allpasses) {
        const float delayed = allpass.line[allpass.at];
        // Written before `out` changes, because the line must store this stage's input and not its
        // result.
        allpass.line[allpass.at] = out + delayed * kAllpassGain;
        if (++allpass.at == static_cast<int>(allpass.line.size())) allpass.at = 0;
        out = delayed - out * kAllpassGain;
    }
    return out;
}

void Reverb::process(const float* input, float* output, int frames) {
    glide(frames);
    // Ranges from 0.7 to 0.98, for example 0.84 at roomSize 0.5; it must stay below 1 or the
    // combs' echoes would never die out.
    const float feedback = 0.7f + 0.28f * std::clamp(current_.roomSize, 0.0f, 1.0f);
    const float damping = 0.05f + 0.6f * std::clamp(current_.damping, 0.0f, 1.0f);
    // Four combs add up; a quarter keeps a mid-sized room's tail near `wet` times the dry level.
    const float gain = current_.wet * 0.25f;
    for (int i = 0; i < frames; ++i) {
        const float in = input[i];
        output[2 * i] += gain * channelSample(channels_[0], in, feedback, damping);
        output[2 * i + 1] += gain * channelSample(channels_[1], in, feedback, damping);
    }
}

}  // namespace engine
