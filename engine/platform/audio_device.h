#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class Engine;
class Mixer;

// The game heard on the system's sound device: the engine's mixer runs on the
// device's own thread, and the clips are made on a worker meanwhile. Lives
// while the game runs; the engine must outlive it.
class AudioOutput {
public:
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

private:
    friend std::unique_ptr<AudioOutput> startAudioOutput(Engine& engine, bool mute);
    explicit AudioOutput(Engine& engine);
    bool open();

    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<ClipBank::Worker> worker_;
    std::uint32_t device_ = 0;
};

// Starts the sound. Muted, or with no sound device (a server, a container),
// it writes one log line, returns nothing, and the game runs on silently.
std::unique_ptr<AudioOutput> startAudioOutput(Engine& engine, bool mute);

}  // namespace engine
