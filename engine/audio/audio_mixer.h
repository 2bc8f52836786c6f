#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// The mix's reverb: how long its tail rings and how much of it is heard.
struct ReverbSettings {
    float roomSize = 0.2f;  // 0..1: the tail's length
    float damping = 0.5f;   // 0..1: how fast its highs die
    float wet = 0.12f;      // the tail's level beside the dry sound
    bool operator==(const ReverbSettings&) const = default;
};

struct AudioMixerSnapshot {
    std::string name;
    AudioMixer* mixer = nullptr;
    ReverbSettings reverb;
    // Moves the mixer to this snapshot over the given seconds.
    void transitionTo(float seconds) const;
};
using AudioMixerSnapshotRef = std::shared_ptr<AudioMixerSnapshot>;

// The mix: exposed parameters in decibels and the snapshot it is moving to.
class AudioMixer {
public:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    AudioMixerSnapshotRef snapshot(const std::string& name);

    // A value that is not finite is refused.
    bool setFloat(const std::string& parameter, float value);
    bool getFloat(const std::string& parameter, float& value) const;

    // The linear gain of the exposed "MasterVolume" (decibels, 0 while unset).
    float masterGain() const;
    // Decibels to a linear gain: 10^(dB/20) over -80 to +20 dB, silent at -80 dB and below.
    static float gainFromDecibels(float decibels);

    const AudioMixerSnapshot* targetSnapshot() const { return target_; }
    float transitionSeconds() const { return transitionSeconds_; }
    int transitionCount() const { return transitions_; }

private:
    friend struct AudioMixerSnapshot;
    std::string name_;
    std::map<std::string, AudioMixerSnapshotRef> snapshots_;
    std::map<std::string, float> parameters_;
    const AudioMixerSnapshot* target_ = nullptr;
    float transitionSeconds_ = 0.0f;
    int transitions_ = 0;
};

}  // namespace engine
