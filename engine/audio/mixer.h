#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/reverb.h"
#include "engine/audio/spsc_queue.h"

namespace engine {

// What the mixer knows of one audio source.
struct MixSourceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    glm::vec3 position{0.0f};
    bool operator==(const MixSourceParams&) const = default;
};

// The ears: the listening camera's pose.
struct MixListener {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const MixListener&) const = default;
};

// The master bus: its gain and the reverb snapshot it moves to.
struct MixBus {
    float masterGain = 1.0f;
    ReverbSettings reverb;
    float transitionSeconds = 0.0f;
    int transition = 0;  // counts the transitions asked for, so each one starts once
    bool operator==(const MixBus&) const = default;
};

struct MixCommand {
    enum class Kind : std::uint8_t { Update, Play, Stop, OneShot, Release, Listener, Bus };
    Kind kind = Kind::Update;
    std::uint16_t source = 0;
    const AudioClip* clip = nullptr;  // Play, OneShot; the clip bank keeps it alive
    double value = 0.0;               // Play: where to start, seconds; OneShot: the volume scale
    MixSourceParams params;           // Update
    MixListener listener;             // Listener
    MixBus bus;                       // Bus
};

// The real-time mix. The game's thread posts commands; the mixing thread (the
// sound device's, or a test's) renders, taking the commands first. Rendering
// takes no lock and allocates nothing.
class Mixer {
public:
    static constexpr int kSources = 512;
    static constexpr int kOneShotVoices = 48;

    // Game thread. False when the queue is full: post it again later.
    bool post(const MixCommand& command);

    // Mixing thread: `frames` stereo frames, interleaved, at the mixing rate.
    void render(float* out, int frames);

private:
    static constexpr int kBlock = 256;

    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // frames into the clip
        bool playing = false;
        bool stopping = false;  // fades out over one block, then ends
        Gains gains;            // as last applied
    };
    struct Source {
        MixSourceParams params;
        Voice voice;
    };
    struct OneShot {
        std::uint16_t source = 0;
        float scale = 1.0f;
        Voice voice;
    };

    void apply(const MixCommand& command);
    void startOneShot(const MixCommand& command);
    void renderBlock(float* out, int frames);
    Gains targetGains(const MixSourceParams& params) const;
    void mixVoice(Voice& voice, const MixSourceParams& params, Gains target, int frames);

    SpscQueue<MixCommand, 4096> commands_;
    std::array<Source, kSources> sources_{};
    std::array<OneShot, kOneShotVoices> oneShots_{};
    int nextOneShot_ = 0;
    MixListener listener_;
    float masterGain_ = 1.0f;
    float appliedMasterGain_ = 1.0f;
    int transition_ = 0;
    Reverb reverb_;
    std::array<float, 2 * kBlock> dry_{};
    std::array<float, kBlock> send_{};
};

}  // namespace engine
