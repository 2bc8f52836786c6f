#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

// Every sound of the game is made and mixed at this rate.
inline constexpr int kSampleRate = 48000;
inline constexpr float kPi = 3.14159265358979f;

std::size_t framesFromSeconds(double seconds);
inline float secondsFromFrames(std::size_t frames) { return static_cast<float>(frames) / kSampleRate; }

// A sound being made: interleaved float samples, one or two channels.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    static Sound silence(double seconds, int channels = 1);
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    float& at(std::size_t frame, int channel = 0) { return samples[frame * channels + channel]; }
    float peak() const;
    float rms() const;
};

// White noise from a small generator of its own, so that a seed gives the same sound everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed == 0 ? 1 : seed) {}
    float white();  // -1..1
    float uniform(float low, float high);
    // Brownish noise: white noise integrated with a leak; deep and rumbling.
    float brown();

private:
    std::uint32_t state_;
    float brown_ = 0.0f;
};

// A second-order filter; its frequency may move while it runs.
class Filter {
public:
    enum class Type { Lowpass, Highpass, Bandpass };
    Filter(Type type, float hz, float q = 0.707f) : type_(type), q_(q) { setFrequency(hz); }
    void setFrequency(float hz);
    float process(float x);

private:
    Type type_;
    float q_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A free-running oscillator; each call advances it by one sample at the
// given frequency (below the mixing rate). Inline: music clips call it
// tens of millions of times at start-up.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase_(phase) {}

    float sine(float hz) {
        // A short series on the quarter wave: within 2e-4 of the true sine.
        float x = static_cast<float>(phase_ < 0.5 ? phase_ : phase_ - 1.0) * 2.0f * kPi;
        if (x > kPi / 2.0f) x = kPi - x;
        if (x < -kPi / 2.0f) x = -kPi - x;
        const float x2 = x * x;
        advance(hz);
        return x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f - x2 / 5040.0f)));
    }

    // Band-limited at its jump, so that high partials do not fold back as noise.
    float saw(float hz) {
        const float t = static_cast<float>(phase_);
        const float dt = hz / kSampleRate;
        float value = 2.0f * t - 1.0f;
        if (t < dt) {
            const float u = t / dt;
            value -= u + u - u * u - 1.0f;
        } else if (t > 1.0f - dt) {
            const float u = (t - 1.0f) / dt;
            value -= u * u + u + u + 1.0f;
        }
        advance(hz);
        return value;
    }

private:
    void advance(float hz) {
        phase_ += static_cast<double>(hz) / kSampleRate;
        if (phase_ >= 1.0) phase_ -= 1.0;
        if (phase_ < 0.0) phase_ += 1.0;
    }
    double phase_;  // 0..1
};

// Linear rise over `attack`, then an exponential fall with time constant `decay` (seconds).
float attackDecay(float t, float attack, float decay);
// Rise over `attack`, hold, fall over `release` to zero at `length`; smooth (raised-cosine) edges.
float swell(float t, float attack, float release, float length);
// The frequency of a note counted in semitones from A4 (440 Hz).
float noteHz(float semitonesFromA4);

// Adds `source` into `target` from `atFrame` on, scaled; stops at the target's end.
void mixInto(Sound& target, const Sound& source, std::size_t atFrame, float gain = 1.0f);
// Scales the sound so that its loudest sample is `peak`.
void normalize(Sound& sound, float peak);
// Short fades at both ends, so that a one-shot starts and ends without a click.
void softenEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);
// A sound rendered `period` frames plus a tail: the tail is folded onto the
// start, as if the piece had been playing before, so that it loops seamlessly.
void foldTail(Sound& sound, std::size_t periodFrames);
// A continuous sound rendered `period` frames plus a crossfade's length: the
// extra is crossfaded into the start (equal power, for noise-like sounds).
void crossfadeLoop(Sound& sound, std::size_t periodFrames);

}  // namespace engine::synth
