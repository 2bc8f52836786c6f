/*
 * Holds the mix as plain settings. Nothing is blended here: a transition only records its target,
 * its duration and a higher count for others to read.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

void AudioMixerSnapshot::transitionTo(float seconds) const {
    if (mixer == nullptr) return;
    mixer->target_ = this;
    mixer->transitionSeconds_ = seconds;
    // The count tells a repeated request apart even when target and duration are unchanged.
    ++mixer->transitions_;
}

AudioMixerSnapshotRef AudioMixer::snapshot(const std::string& name) {
    auto& slot = snapshots_[name];
    // The snapshot keeps a raw pointer to this mixer, so the mixer must stay at its address while
    // transitionTo can be called.
    if (!slot) slot = std::make_shared<AudioMixerSnapshot>(AudioMixerSnapshot{name, this, {}});
    return slot;
}

bool AudioMixer::setFloat(const std::string& parameter, float value) {
    if (!std::isfinite(value)) {
        Log::error("Mixer parameter " + parameter + " refused a value that is not finite");
        return false;
    }
    parameters_[parameter] = value;
    return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& value) const {
    const auto it = parameters_.find(parameter);
    // The caller's value is left alone here, which is how masterGain keeps its default of 0 dB.
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::masterGain() const {
    float decibels = 0.0f;
    getFloat("MasterVolume", decibels);
    return gainFromDecibels(decibels);
}

float AudioMixer::gainFromDecibels(float decibels) {
    constexpr float kSilent = -80.0f;
    constexpr float kLoudest = 20.0f;
    if (decibels <= kSilent) return 0.0f;
    // For example, -20 dB gives 0.1, 0 dB gives 1, and 40 dB is held to 20 and gives 10.
    return std::pow(10.0f, std::min(decibels, kLoudest) / 20.0f);
}

}  // namespace engine
