/*
 * Mirrors the game's audio sources into mixer commands once per frame. Each tracked source holds
 * one of a fixed number of slots, whose record keeps what the mixer was last told: the parameters
 * and the counts of plays, stops and one-shots. An update posts the bus and the listener, then
 * whatever differs between each source and its record. Records move on only when a command is
 * accepted, so a change refused by a full mixer is tried again on the next update.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// The mix whose "MasterVolume" and snapshots the output hears.
constexpr const char* kMasterMixer = "Master";
}  // namespace

AudioSystem::AudioSystem() {
    slots_.resize(Mixer::kSources);
    freeSlots_.reserve(Mixer::kSources);
    // Filled from the highest down because slots are taken from the back, so slot 0 is handed out
    // first.
    for (int slot = Mixer::kSources - 1; slot >= 0; --slot) freeSlots_.push_back(slot);
}

void AudioSystem::add(AudioSource& source) {
    if (freeSlots_.empty()) {
        Log::error("Too many audio sources: " + source.name() + " stays silent");
        // The source keeps a slot of -1, which remove reads as nothing to release.
        return;
    }
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = Tracked{};
    slots_[slot].source = &source;
    catchUp(slots_[slot]);
    source.mixSlot_ = slot;
}

void AudioSystem::remove(AudioSource& source) {
    const int slot = source.mixSlot_;
    if (slot < 0) return;
    MixCommand release;
    release.kind = MixCommand::Kind::Release;
    release.source = static_cast<std::uint16_t>(slot);
    // Posted before the slot returns to the free list, so commands of the slot's next owner come
    // after the release.
    post(release);
    slots_[slot] = Tracked{};
    freeSlots_.push_back(slot);
    source.mixSlot_ = -1;
}

// Counts everything up to now as already told, so old plays and one-shots are not repeated to a
// new output. The fresh flag forces the parameters out, and resume restarts a clip in progress
// from its current position.
void AudioSystem::catchUp(Tracked& tracked) {
    const AudioSource& source = *tracked.source;
    tracked.playCount = source.playCount_;
    tracked.stopCount = source.stopCount_;
    tracked.oneShotCount = source.oneShotCount_;
    tracked.fresh = true;
    tracked.resume = source.isPlaying();
}

void AudioSystem::setOutput(Mixer* mixer, bool makeClipsWhenPlayed) {
    mixer_ = mixer;
    makeClipsWhenPlayed_ = makeClipsWhenPlayed;
    // Forgetting what was sent makes the next update post the listener and the bus in full to the
    // new mixer.
    listener_.reset();
    bus_.reset();
    for (Tracked& tracked : slots_)
        if (tracked.source != nullptr) catchUp(tracked);
}

bool AudioSystem::post(const MixCommand& command) {
    if (mixer_ == nullptr) return false;
    // With this flag set the samples exist before the command is queued; the first use of a clip
    // pays for its synthesis on this thread.
    if (makeClipsWhenPlayed_ && command.clip != nullptr) ClipBank::shared().makeNow(*command.clip);
    if (mixer_->post(command)) return true;
    if (!warnedFull_) Log::error("The sound mixer fell behind: changes wait for the next frame");
    // Keeps a mixer that stays full from logging on every refused command.
    warnedFull_ = true;
    return false;
}

MixSourceParams AudioSystem::paramsOf(const AudioSource& source) {
    return {source.volume(),
            source.pitch(),
            source.loop,
            source.spatialBlend,
            source.minDistance,
            source.maxDistance,
            source.transform().position()};
}

void AudioSystem::update() {
    if (mixer_ == nullptr) return;
    syncBus();
    syncListener();
    for (int slot = 0; slot < Mixer::kSources; ++slot)
        if (slots_[slot].source != nullptr) sync(slot, slots_[slot]);
}

void AudioSystem::sync(int slot, Tracked& tracked) {
    const AudioSource& source = *tracked.source;
    MixCommand command;
    command.source = static_cast<std::uint16_t>(slot);
    const MixSourceParams params = paramsOf(source);
    if (tracked.fresh || params != tracked.sent) {
        command.params = params;
        // Parameters go first, and a refusal ends this source's turn, so a clip is not started
        // ahead of its volume, loop and position settings.
        if (!post(command)) return;
        tracked.sent = params;
        tracked.fresh = false;
    }
    // Comparing counts catches a restart of a clip that was already playing, which isPlaying alone
    // would not show.
    const bool replayed = source.playCount_ != tracked.playCount;
    if (replayed || source.stopCount_ != tracked.stopCount || tracked.resume) {
        // Only the frame's last word counts: played then stopped is stopped.
        command.kind = source.isPlaying() ? MixCommand::Kind::Play : MixCommand::Kind::Stop;
        command.clip = source.clip.get();
        command.value = source.playbackTime();
        if (replayed || tracked.resume || !source.isPlaying()) {
            if (!post(command)) return;
        }
        tracked.playCount = source.playCount_;
        tracked.stopCount = source.stopCount_;
        tracked.resume = false;
    }
    syncOneShots(slot, tracked);
}

void AudioSystem::syncOneShots(int slot, Tracked& tracked) {
    const AudioSource& source = *tracked.source;
    const auto& kept = source.oneShots();
    // Bounded by what the source still keeps: after 70 new one-shots with 64 kept, the latest 64
    // are sent and the first 6 are dropped.
    const int waiting = std::min<int>(source.oneShotCount_ - tracked.oneShotCount, static_cast<int>(kept.size()));
    for (std::size_t i = kept.size() - static_cast<std::size_t>(waiting); i < kept.size(); ++i) {
        MixCommand command;
        command.kind = MixCommand::Kind::OneShot;
        command.source = static_cast<std::uint16_t>(slot);
        command.clip = kept[i].clip.get();
        command.value = kept[i].volumeScale;
        if (!post(command)) {
            // Marks only the accepted ones as told. With a count of 10, 10 kept and a refusal at
            // index 8, this stores 8, so the last two are sent next time.
            tracked.oneShotCount = source.oneShotCount_ - static_cast<int>(kept.size() - i);
            return;
        }
    }
    tracked.oneShotCount = source.oneShotCount_;
}

template <class Value>
void AudioSystem::postChange(const MixCommand& command, const Value& now, std::optional<Value>& sent) {
    // An empty optional differs from any value, so the first call after a reset posts; sent
    // changes only if the post succeeded.
    if (sent != now && post(command)) sent = now;
}

void AudioSystem::syncListener() {
    // The camera found is kept while it stays active, which spares a search on each frame.
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Engine::current().findFirstComponent<VirtualCamera>();
    MixCommand command;
    command.kind = MixCommand::Kind::Listener;
    // With no camera the command's default listener is sent.
    if (camera_) command.listener = {camera_->transform().position(), camera_->transform().rotation()};
    postChange(command, command.listener, listener_);
}

void AudioSystem::syncBus() {
    const AudioMixer& mixer = Engine::current().assets().mixer(kMasterMixer);
    MixCommand command;
    command.kind = MixCommand::Kind::Bus;
    command.bus.masterGain = mixer.masterGain();
    // Without a target snapshot the command's default reverb stays in place.
    if (const AudioMixerSnapshot* target = mixer.targetSnapshot()) command.bus.reverb = target->reverb;
    command.bus.transitionSeconds = mixer.transitionSeconds();
    command.bus.transition = mixer.transitionCount();
    postChange(command, command.bus, bus_);
}

}  // namespace engine
