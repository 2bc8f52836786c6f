/*
 * Mixes the playing voices into interleaved stereo floats, steered by commands posted from another
 * thread. Each render call first drains the queue, so commands take effect at its start, then
 * fills the output in blocks of at most 256 frames. In a block, every playing voice adds itself to
 * a shared stereo buffer and a mono reverb send; the reverb is added next, and master gain and
 * clamp come last. Gains ramp across each block from the values last applied, which is why a voice
 * remembers them.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaximumPitch = 8.0f;

double clipFrames(const AudioClip& clip) { return std::round(static_cast<double>(clip.length) * synth::kSampleRate); }

// Channel 1 of a mono clip falls back to channel 0. The factor scales the stored values, so 16384
// becomes 0.5.
float sampleAt(const ClipSamples& samples, std::size_t frame, int channel) {
    return static_cast<float>(samples.data[frame * samples.channels + std::min(channel, samples.channels - 1)]) *
           (1.0f / 32768.0f);
}

}  // namespace

bool Mixer::post(const MixCommand& command) { return commands_.push(command); }

void Mixer::apply(const MixCommand& command) {
    Source& source = sources_[command.source % kSources];
    switch (command.kind) {
        case MixCommand::Kind::Update: source.params = command.params; break;
        case MixCommand::Kind::Play:
            // The start in seconds becomes a frame position: 0.5 gives 24000. The new voice's
            // gains are zero, so it ramps up over its first block, and a null clip leaves the
            // source silent.
            source.voice = Voice{command.clip, command.value * synth::kSampleRate, command.clip != nullptr, false, {}};
            break;
        case MixCommand::Kind::Stop:
            if (source.voice.playing) source.voice.stopping = true;
            break;
        case MixCommand::Kind::OneShot: startOneShot(command); break;
        case MixCommand::Kind::Release:
            if (source.voice.playing) source.voice.stopping = true;
            for (OneShot& shot : oneShots_)
                if (shot.source == command.source && shot.voice.playing) shot.voice.stopping = true;
            break;
        case MixCommand::Kind::Listener: listener_ = command.listener; break;
        case MixCommand::Kind::Bus:
            masterGain_ = command.bus.masterGain;
            // Only a changed counter starts a glide, so a command that alters just the gain does
            // not restart a transition under way.
            if (command.bus.transition != transition_) {
                transition_ = command.bus.transition;
                reverb_.moveTo(command.bus.reverb, command.bus.transitionSeconds);
            }
            break;
    }
}

void Mixer::startOneShot(const MixCommand& command) {
    // A free voice, or else the one started longest ago.
    auto free = std::find_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return !s.voice.playing; });
    OneShot& shot = free != oneShots_.end() ? *free : oneShots_[nextOneShot_];
    if (free == oneShots_.end()) nextOneShot_ = (nextOneShot_ + 1) % kOneShotVoices;
    shot = OneShot{command.source, static_cast<float>(command.value), Voice{command.clip, 0.0, true, false, {}}};
}

// Splits the sound by spatial blend: the flat share goes equally to both channels, the rest is
// attenuated and panned. With blend 0.5, volume 1, minDistance 1 and a source 4 units straight
// ahead, each channel gets 0.5 + 0.5 * 0.25 = 0.625.
Mixer::Gains Mixer::targetGains(const MixSourceParams& params) const {
    const float blend = std::clamp(params.spatialBlend, 0.0f, 1.0f);
    Gains gains{1.0f - blend, 1.0f - blend};
    if (blend > 0.0f) {
        const glm::vec3 relative = glm::inverse(listener_.rotation) * (params.position - listener_.position);
        const float distance = glm::length(relative);
        const float nearest = std::max(params.minDistance, 0.01f);
        // Past maxDistance the level stays at the value reached there instead of going to zero.
        // The inner max keeps the clamp's bounds in order when maxDistance is the smaller.
        const float attenuation = nearest / std::clamp(distance, nearest, std::max(nearest, params.maxDistance));
        const float pan = distance > 1e-4f ? std::clamp(relative.x / distance, -1.0f, 1.0f) : 0.0f;
        // Equal power across the stereo field, both channels at full gain when straight ahead.
        const float angle = (pan + 1.0f) * synth::kPi / 4.0f;
        // Both cos and sin are 0.7071 in the centre, so this factor makes them 1; hard to one
        // side, that channel reaches 1.414 and the other 0.
        constexpr float kCentre = 1.41421356f;
        gains.left += blend * attenuation * std::cos(angle) * kCentre;
        gains.right += blend * attenuation * std::sin(angle) * kCentre;
    }
    gains.left *= params.volume;
    gains.right *= params.volume;
    // A pose that is not a number (a broken transform) mutes the source rather than the whole mix.
    if (!std::isfinite(gains.left) || !std::isfinite(gains.right)) return {};
    return gains;
}

void Mixer::mixVoice(Voice& voice, const MixSourceParams& params, Gains target, int frames) {
    if (voice.stopping) target = {};
    const ClipSamples* samples = voice.clip->samples();
    const double length = clipFrames(*voice.clip);
    // Clip frames advanced per output frame. The sign of the pitch is dropped, so -1 plays
    // forwards at normal speed, and a pitch that is not finite holds the position still.
    const double step = std::isfinite(params.pitch)
                            ? std::min(std::abs(static_cast<double>(params.pitch)), static_cast<double>(kMaximumPitch))
                            : 0.0;
    const std::size_t period = samples != nullptr ? samples->frames() : 0;
    const Gains from = voice.gains;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!params.loop || length <= 0.0) {
                voice.playing = false;
                break;
            }
            voice.position -= length;
        }
        if (period > 0) {
            // A clip not made yet stays silent, but its time runs on.
            const auto whole = static_cast<std::size_t>(voice.position);
            const auto frac = static_cast<float>(voice.position - static_cast<double>(whole));
            // Samples shorter than the clip's length repeat to fill it: 96000 frames in a clip of
            // 480000 play five times. The neighbour used for interpolation wraps too, so it stays
            // inside the data.
            const std::size_t a = whole % period;
            const std::size_t b = (whole + 1) % period;
            const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
            const float left = from.left + (target.left - from.left) * t;
            const float right = from.right + (target.right - from.right) * t;
            const float l = sampleAt(*samples, a, 0) + (sampleAt(*samples, b, 0) - sampleAt(*samples, a, 0)) * frac;
            const float r = samples->channels == 1 ? l
                                                   : sampleAt(*samples, a, 1) +
                                                         (sampleAt(*samples, b, 1) - sampleAt(*samples, a, 1)) * frac;
            dry_[2 * i] += l * left;
            dry_[2 * i + 1] += r * right;
            // Taken after the voice's gains, so distance and volume lower its reverb as well.
            send_[i] += 0.5f * (l * left + r * right);
        }
        voice.position += step;
    }
    voice.gains = target;
    if (voice.stopping) voice.playing = false;
}

void Mixer::renderBlock(float* out, int frames) {
    std::fill_n(dry_.begin(), 2 * frames, 0.0f);
    std::fill_n(send_.begin(), frames, 0.0f);
    for (Source& source : sources_)
        if (source.voice.playing) mixVoice(source.voice, source.params, targetGains(source.params), frames);
    for (OneShot& shot : oneShots_) {
        if (!shot.voice.playing) continue;
        const MixSourceParams& params = sources_[shot.source].params;
        Gains gains = targetGains(params);
        gains.left *= shot.scale;
        gains.right *= shot.scale;
        MixSourceParams once = params;
        // A one-shot ends with its clip even when its source loops.
        once.loop = false;
        mixVoice(shot.voice, once, gains, frames);
    }
    reverb_.process(send_.data(), dry_.data(), frames);
    const float from = appliedMasterGain_;
    for (int i = 0; i < frames; ++i) {
        const float gain = from + (masterGain_ - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        out[2 * i] = std::clamp(dry_[2 * i] * gain, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(dry_[2 * i + 1] * gain, -1.0f, 1.0f);
    }
    appliedMasterGain_ = masterGain_;
}

void Mixer::render(float* out, int frames) {
    MixCommand command;
    while (commands_.pop(command)) apply(command);
    // The scratch buffers hold 256 frames, so 600 are rendered as 256, 256 and 88.
    for (int done = 0; done < frames;) {
        const int block = std::min(kBlock, frames - done);
        renderBlock(out + 2 * done, block);
        done += block;
    }
}

}  // namespace engine
