/*
 * Hands out one shared clip per name and length at once and makes its samples later, on the
 * worker's thread or a caller's. One mutex guards the map, queue, recipe book, watcher and stop
 * flag, while the synthesis itself runs outside it. Finished samples are published through an
 * atomic pointer, so readers take no lock.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClipRef makeClip(std::string name, float lengthSeconds) { return ClipBank::shared().clip(name, lengthSeconds); }

ClipBank& ClipBank::shared() {
    static ClipBank bank;
    return bank;
}

void ClipBank::setRecipeBook(RecipeBook book) {
    const std::lock_guard lock(mutex_);
    book_ = book;
}

AudioClipRef ClipBank::clip(const std::string& name, float lengthSeconds) {
    std::shared_ptr<AudioClip> made;
    std::function<void(const AudioClipRef&)> watcher;
    {
        const std::lock_guard lock(mutex_);
        // The length is part of the key, so one name asked for at 1.0 and at 1.5 seconds gives two
        // clips.
        auto& slot = clips_[{name, lengthSeconds}];
        if (!slot) {
            slot = std::make_shared<AudioClip>(name, lengthSeconds);
            pending_.push_back(slot);
            wake_.notify_one();
        }
        made = slot;
        watcher = watcher_;
    }
    // Called on a copy after the lock is released, so a watcher may use the bank without
    // deadlocking.
    if (watcher) watcher(made);
    return made;
}

void ClipBank::setWatcher(std::function<void(const AudioClipRef&)> watcher) {
    const std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

ClipBank::RecipeBook ClipBank::book() const {
    const std::lock_guard lock(mutex_);
    return book_;
}

std::shared_ptr<AudioClip> ClipBank::nextPending(std::unique_lock<std::mutex>& lock) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Stopping wins over waiting clips; those stay queued for a later worker.
    if (stopping_) return nullptr;
    auto clip = std::move(pending_.front());
    pending_.pop_front();
    return clip;
}

void ClipBank::makeNow(const AudioClip& clip) {
    // If two threads want the same clip, the second blocks here until the first has made it.
    std::call_once(clip.made_, [&] {
        // This takes the mutex, so makeNow must be called without it; the worker unlocks first for
        // that reason.
        const RecipeBook recipes = book();
        const synth::Sound sound = recipes != nullptr ? recipes(clip.name, clip.length) : synth::Sound{};
        auto samples = std::make_unique<ClipSamples>();
        samples->channels = sound.channels;
        samples->data.resize(sound.samples.size());
        std::transform(sound.samples.begin(), sound.samples.end(), samples->data.begin(), [](float s) {
            // Clamping first keeps the result in 16 bits: 0.5 becomes 16384 and -2.0 becomes
            // -32767.
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        clip.owned_ = std::move(samples);
        // Stored last, with release order, so a thread that sees the pointer also sees the filled
        // samples.
        clip.samples_.store(clip.owned_.get(), std::memory_order_release);
    });
}

ClipBank::Worker::Worker(ClipBank& bank) : bank_(bank) {
    {
        const std::lock_guard lock(bank_.mutex_);
        // Lets a new worker run after an earlier one has stopped the bank.
        bank_.stopping_ = false;
    }
    thread_ = std::thread([this] {
        std::unique_lock lock(bank_.mutex_);
        while (auto clip = bank_.nextPending(lock)) {
            lock.unlock();
            bank_.makeNow(*clip);
            lock.lock();
        }
    });
}

ClipBank::Worker::~Worker() {
    {
        const std::lock_guard lock(bank_.mutex_);
        bank_.stopping_ = true;
    }
    bank_.wake_.notify_all();
    // Waits for a clip being made to finish; the lock is released above so that the thread can
    // wake and see the flag.
    thread_.join();
}

}  // namespace engine
