/*
 * Supplies building blocks for making sounds in code: sample buffers, noise, a filter, envelopes
 * and edits on whole sounds. Noise and the filter carry state from sample to sample, so their
 * results depend on the order of calls, while the envelopes depend on their arguments alone. The
 * two loop helpers blend what lies beyond the period into the start, then cut it off.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

std::size_t framesFromSeconds(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate)));
}

Sound Sound::silence(double seconds, int channels) {
    Sound sound;
    sound.channels = channels;
    sound.samples.assign(framesFromSeconds(seconds) * static_cast<std::size_t>(channels), 0.0f);
    return sound;
}

float Sound::peak() const {
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

float Sound::rms() const {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// ---------------------------------------------------------------- noise

float Noise::white() {
    // A xorshift step maps zero to itself, so the state must never be zero; the constructor turns
    // a seed of 0 into 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

float Noise::uniform(float low, float high) { return low + (white() * 0.5f + 0.5f) * (high - low); }

float Noise::brown() {
    brown_ = 0.997f * brown_ + 0.03f * white();
    return brown_;
}

// ---------------------------------------------------------------- filter

void Filter::setFrequency(float hz) {
    // Keeps the cutoff between 10 Hz and 21600 Hz, below half the mixing rate, so that sin(w)
    // stays positive, as stability needs. The filter's past samples are left alone, so a sweep
    // goes on without a restart.
    hz = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
    const float w = 2.0f * kPi * hz / kSampleRate;
    const float cosine = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q_);
    const float a0 = 1.0f + alpha;
    switch (type_) {
        case Type::Lowpass:
            b0_ = b2_ = (1.0f - cosine) / 2.0f / a0;
            b1_ = (1.0f - cosine) / a0;
            break;
        case Type::Highpass:
            b0_ = b2_ = (1.0f + cosine) / 2.0f / a0;
            b1_ = -(1.0f + cosine) / a0;
            break;
        case Type::Bandpass:
            b0_ = alpha / a0;
            b1_ = 0.0f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.0f * cosine / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Filter::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// ---------------------------------------------------------------- envelopes

float attackDecay(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    // One `decay` after the peak the level is down to about 0.37. With an attack of 0, t = 0 comes
    // here and gives 1, so the division above never sees zero.
    return std::exp(-(t - attack) / decay);
}

float swell(float t, float attack, float release, float length) {
    if (t <= 0.0f || t >= length) return 0.0f;
    auto edge = [](float x) { return 0.5f - 0.5f * std::cos(kPi * std::clamp(x, 0.0f, 1.0f)); };
    // The edges multiply, so they may overlap in a short sound. With attack 1, release 2 and
    // length 4, t = 3 gives 1 * 0.5.
    return edge(t / attack) * edge((length - t) / release);
}

float noteHz(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// ---------------------------------------------------------------- whole sounds

void mixInto(Sound& target, const Sound& source, std::size_t atFrame, float gain) {
    // The comparison comes before the subtraction because the counts are unsigned and would wrap
    // when atFrame lies past the end.
    const std::size_t frames = std::min(source.frames(), target.frames() > atFrame ? target.frames() - atFrame : 0);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < target.channels; ++c)
            target.at(atFrame + i, c) += gain * source.samples[i * source.channels + std::min(c, source.channels - 1)];
}

void normalize(Sound& sound, float peak) {
    const float loudest = sound.peak();
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : sound.samples) s *= scale;
}

void softenEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = sound.frames();
    const std::size_t in = std::min(frames, framesFromSeconds(fadeInSeconds));
    const std::size_t out = std::min(frames, framesFromSeconds(fadeOutSeconds));
    for (std::size_t i = 0; i < frames; ++i) {
        float gain = 1.0f;
        if (i < in) gain *= static_cast<float>(i) / static_cast<float>(in);
        // With a fade of 4 the last frames get 0.75, 0.5, 0.25 and 0. A fade of no frames never
        // enters the branch, so nothing is divided by zero.
        if (frames - i <= out) gain *= static_cast<float>(frames - 1 - i) / static_cast<float>(out);
        for (int c = 0; c < sound.channels; ++c) sound.at(i, c) *= gain;
    }
}

void foldTail(Sound& sound, std::size_t periodFrames) {
    if (periodFrames == 0) return;
    // The modulo also folds tails longer than one period: with a period of 100, frame 250 is added
    // to frame 50.
    for (std::size_t i = periodFrames; i < sound.frames(); ++i)
        for (int c = 0; c < sound.channels; ++c) sound.at(i % periodFrames, c) += sound.at(i, c);
    sound.samples.resize(std::min(sound.samples.size(), periodFrames * sound.channels));
}

void crossfadeLoop(Sound& sound, std::size_t periodFrames) {
    if (periodFrames == 0 || sound.frames() <= periodFrames) return;
    const std::size_t fade = std::min(periodFrames, sound.frames() - periodFrames);
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the start is wholly replaced by frame `periodFrames`, the natural successor of
        // the loop's last frame, so the wrap is continuous. The squares of the two weights add up
        // to 1, which keeps the level of noise steady.
        const float w = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < sound.channels; ++c)
            sound.at(i, c) = sound.at(i, c) * std::sin(w) + sound.at(periodFrames + i, c) * std::cos(w);
    }
    sound.samples.resize(periodFrames * sound.channels);
}

}  // namespace engine::synth
