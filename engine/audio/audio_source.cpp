#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace engine {

namespace {
// One-shots are kept for inspection; a long session keeps only the latest.
constexpr std::size_t kKeptOneShots = 64;
}  // namespace

void AudioSource::play() {
    playing_ = clip != nullptr;
    position_ = 0;
    playFrame_ = Time::frameCount();
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
    ++stopCount_;
}

void AudioSource::playOneShot(AudioClipRef oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    if (oneShots_.size() >= kKeptOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({std::move(oneShotClip), volumeScale, Time::frameCount()});
    ++oneShotCount_;
}

void AudioSource::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void AudioSource::whenEnabled() {
    if (playOnAwake && playCount_ == 0) play();
}

void AudioSource::whenDisabled() { stop(); }

void AudioSource::afterEveryFrame() {
    // A clip played this frame starts sounding from this frame on.
    if (!playing_ || !clip || playFrame_ == Time::frameCount()) return;
    position_ += static_cast<Ticks>(static_cast<double>(Engine::current().realDelta()) * std::abs(pitch_));
    const Ticks length = ticksFromSeconds(clip->length);
    if (position_ < length) return;
    if (loop && length > 0) {
        position_ %= length;
    } else {
        // The clip ran out by itself: the mixer ends it on its own clock.
        playing_ = false;
        position_ = 0;
    }
}

void AudioSource::attachToWorld() {
    // Reserved as the scene is built, so that playing a one-shot never grows the list.
    oneShots_.reserve(kKeptOneShots);
    Engine::current().audio().add(*this);
}

void AudioSource::detachFromWorld() { Engine::current().audio().remove(*this); }

}  // namespace engine
