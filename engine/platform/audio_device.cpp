/*
 * Opens an SDL sound device whose callback pulls stereo float samples from the mixer on SDL's
 * audio thread. Opening goes from subsystem to device to clip worker to engine output, and
 * playback starts last. The destructor stops the callback before it takes anything else down, and
 * a failed start yields a null pointer.
 */
#include "engine/platform/audio_device.h"

#include <string>

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace engine {

namespace {

// About 21 ms: short enough that a click follows its button at once.
constexpr int kDeviceFrames = 1024;

void fill(void* mixer, Uint8* stream, int bytes) {
    // The size covers both channels: at 8 bytes a stereo frame, 8192 bytes are 1024 frames.
    static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioOutput::AudioOutput(Engine& engine) : engine_(engine), mixer_(std::make_unique<Mixer>()) {}

bool AudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("No sound device (") + SDL_GetError() + "): the game runs on silently");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = synth::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = fill;
    wanted.userdata = mixer_.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device takes, so the mixer always runs as tested.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::info(std::string("No sound device (") + SDL_GetError() + "): the game runs on silently");
        // Undone here because the destructor returns early while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    worker_ = std::make_unique<ClipBank::Worker>(ClipBank::shared());
    engine_.audio().setOutput(mixer_.get());
    // SDL opens a device paused, so the callback first runs after this, with the worker and the
    // output in place.
    SDL_PauseAudioDevice(device_, 0);
    Log::info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
    return true;
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // the mixing thread has stopped when this returns
    // The engine drops its pointer while the mixer still exists; mixer_ is destroyed after this
    // body ends.
    engine_.audio().setOutput(nullptr);
    worker_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioOutput> startAudioOutput(Engine& engine, bool mute) {
    if (mute) {
        Log::info("Sound muted: the game runs on silently");
        return nullptr;
    }
    // The constructor is private and make_unique is no friend, hence the plain new.
    std::unique_ptr<AudioOutput> output(new AudioOutput(engine));
    if (!output->open()) return nullptr;
    return output;
}

}  // namespace engine
