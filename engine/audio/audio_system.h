#pragma once

#include <optional>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/object.h"

namespace engine {

class AudioSource;
class VirtualCamera;

// The game's side of the sound: follows every audio source and, once per
// frame, posts to the mixer what changed (play, stop, one-shots, volume,
// pitch, pose), the listening camera's pose and the master bus. Without a
// mixer (headless, tests) it does nothing, and no sound device is ever opened.
class AudioSystem {
public:
    AudioSystem();

    void add(AudioSource& source);
    void remove(AudioSource& source);

    // The mixer that hears the game from now on (nullptr: none). Sources
    // that play already are heard from where their clip has got to. With no
    // worker making clips ahead (an offline mix), a clip is made when played.
    void setOutput(Mixer* mixer, bool makeClipsWhenPlayed = false);
    Mixer* output() const { return mixer_; }

    // Runs at the end of every frame.
    void update();

private:
    struct Tracked {
        AudioSource* source = nullptr;
        int playCount = 0;
        int stopCount = 0;
        int oneShotCount = 0;
        bool fresh = true;    // its parameters were never sent
        bool resume = false;  // it was playing when the mixer came
        MixSourceParams sent;
    };

    void sync(int slot, Tracked& tracked);
    void syncOneShots(int slot, Tracked& tracked);
    void syncListener();
    void syncBus();
    bool post(const MixCommand& command);
    // Posts `command` unless `now` is what was sent last.
    template <class Value>
    void postChange(const MixCommand& command, const Value& now, std::optional<Value>& sent);
    static MixSourceParams paramsOf(const AudioSource& source);
    static void catchUp(Tracked& tracked);

    std::vector<Tracked> slots_;
    std::vector<int> freeSlots_;
    Mixer* mixer_ = nullptr;
    bool makeClipsWhenPlayed_ = false;
    Handle<VirtualCamera> camera_;
    std::optional<MixListener> listener_;
    std::optional<MixBus> bus_;
    bool warnedFull_ = false;
};

}  // namespace engine
