#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"

namespace engine {

// A made sound, ready to mix: 16-bit samples at the mixing rate. A looping
// sound may hold one period only, shorter than its clip: the mixer repeats it.
struct ClipSamples {
    int channels = 1;
    std::vector<std::int16_t> data;  // interleaved
    std::size_t frames() const { return data.size() / static_cast<std::size_t>(channels); }
};

class AudioClip {
public:
    AudioClip(std::string clipName, float lengthSeconds) : name(std::move(clipName)), length(lengthSeconds) {}

    const std::string name;
    const float length = 1.0f;  // seconds

    // Empty until the clip bank has made the sound; then set once, and read
    // from the mixing thread.
    const ClipSamples* samples() const { return samples_.load(std::memory_order_acquire); }

private:
    friend class ClipBank;
    mutable std::once_flag made_;
    mutable std::unique_ptr<const ClipSamples> owned_;
    mutable std::atomic<const ClipSamples*> samples_{nullptr};
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// The clip of that name and length, shared by every caller.
AudioClipRef makeClip(std::string name, float lengthSeconds);

// Makes the sound of every clip once, from the game's recipes, and keeps each
// clip for the whole run (the mixer may still be playing it after a scene is
// gone). Clips wait in a queue until the worker, or a caller that wants them
// now, makes them.
class ClipBank {
public:
    // The sound for a clip name; an empty sound when the game has no recipe for it.
    using RecipeBook = synth::Sound (*)(std::string_view name, float lengthSeconds);

    static ClipBank& shared();

    void setRecipeBook(RecipeBook book);
    AudioClipRef clip(const std::string& name, float lengthSeconds);
    // Makes the clip's sound now, on the calling thread, unless it is made.
    void makeNow(const AudioClip& clip);
    // Told of every clip asked for, made before or not (empty: nobody).
    void setWatcher(std::function<void(const AudioClipRef&)> watcher);

    // Makes waiting clips on a thread of its own for as long as it lives.
    class Worker {
    public:
        explicit Worker(ClipBank& bank);
        ~Worker();
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;

    private:
        ClipBank& bank_;
        std::thread thread_;
    };

private:
    std::shared_ptr<AudioClip> nextPending(std::unique_lock<std::mutex>& lock);
    RecipeBook book() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    RecipeBook book_ = nullptr;
    std::function<void(const AudioClipRef&)> watcher_;
    std::map<std::pair<std::string, float>, std::shared_ptr<AudioClip>> clips_;
    std::deque<std::shared_ptr<AudioClip>> pending_;
};

}  // namespace engine
