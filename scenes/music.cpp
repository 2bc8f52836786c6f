// The music: slow pads over a bass, sparse bells and, for the calmer pieces,
// a plucked arpeggio. One period of the piece is rendered with its last notes
// ringing on, and their tails are folded onto its start, so the loop never
// shows a seam.
#include <algorithm>
#include <cmath>

#include "scenes/sound_recipes.h"

namespace sounds {

namespace {

using engine::synth::Filter;
using engine::synth::framesFromSeconds;
using engine::synth::kPi;
using engine::synth::Noise;
using engine::synth::noteHz;
using engine::synth::Oscillator;
using engine::synth::secondsFromFrames;
using FilterType = engine::synth::Filter::Type;

constexpr float kRate = static_cast<float>(engine::synth::kSampleRate);
constexpr float kRing = 6.0f;  // seconds the last notes ring past the period
constexpr float kMusicPeak = 0.7f;
// Envelopes and filters that move are recomputed this often (samples).
constexpr std::size_t kRetune = 64;

// A held note: two detuned saws per side through a slowly breathing low-pass.
void pad(Sound& sound, float start, float length, float hz, float brightness, float amplitude, std::uint32_t seed) {
    Noise noise(seed);
    const float fadeIn = std::min(3.0f, length * 0.4f);
    const float fadeOut = std::min(4.0f, length * 0.5f);
    const std::size_t first = framesFromSeconds(start);
    const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(length));
    for (int c = 0; c < 2; ++c) {
        Oscillator a(noise.uniform(0.0f, 1.0f));
        Oscillator b(noise.uniform(0.0f, 1.0f));
        Filter warm(FilterType::Lowpass, brightness, 0.9f);
        const float detune = c == 0 ? 1.004f : 0.996f;
        const float breath = noise.uniform(0.07f, 0.13f);
        float envelope = 0.0f;
        for (std::size_t i = first; i < last; ++i) {
            if ((i - first) % kRetune == 0) {
                const float t = secondsFromFrames(i - first);
                warm.setFrequency(brightness * (1.0f + 0.35f * std::sin(2.0f * kPi * breath * t + c)));
                envelope = amplitude * engine::synth::swell(t, fadeIn, fadeOut, length);
            }
            const float voice = a.saw(hz * detune) + b.saw(hz / detune * 1.002f);
            sound.at(i, c) += envelope * warm.process(voice);
        }
    }
}

// The bass under each chord: a sine with a touch of its octave.
void bass(Sound& sound, float start, float length, float hz, float amplitude) {
    Oscillator fundamental;
    Oscillator octave;
    const std::size_t first = framesFromSeconds(start);
    const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(length));
    float envelope = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        if ((i - first) % kRetune == 0)
            envelope = amplitude * engine::synth::swell(secondsFromFrames(i - first), 2.5f, 3.5f, length);
        const float value = envelope * (fundamental.sine(hz) + 0.25f * octave.sine(hz * 2.0f));
        sound.at(i, 0) += value;
        sound.at(i, 1) += value;
    }
}

// A struck note with inharmonic partials, placed in the stereo field, with two echoes.
void bell(Sound& sound, float start, float hz, float amplitude, float pan, float decay) {
    constexpr float kPartials[][2] = {{1.0f, 1.0f}, {2.76f, 0.22f}, {5.4f, 0.07f}};
    for (int echo = 0; echo < 3; ++echo) {
        const float at = start + 0.42f * echo;
        const float gain = amplitude * std::pow(0.35f, static_cast<float>(echo));
        const float side = echo == 1 ? -pan : pan;
        for (const auto& [ratio, level] : kPartials) {
            Oscillator oscillator;
            const std::size_t first = framesFromSeconds(at);
            const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(decay * 5.0f / ratio));
            float ring = gain * level;
            const float fall = std::exp(-1.0f / (kRate * decay / ratio));
            for (std::size_t i = first; i < last; ++i) {
                // A 4 ms rise, then the ring dies away.
                const float rise = std::min(1.0f, secondsFromFrames(i - first) / 0.004f);
                const float value = rise * ring * oscillator.sine(hz * ratio);
                ring *= fall;
                sound.at(i, 0) += value * (1.0f - side) * 0.5f;
                sound.at(i, 1) += value * (1.0f + side) * 0.5f;
            }
        }
    }
}

}  // namespace

Sound music(float length, const Piece& piece) {
    const float period = length / static_cast<float>(std::max(1, piece.repeats));
    const float chordLength = period / static_cast<float>(piece.chords.size());
    Sound sound = Sound::silence(period + kRing, 2);
    Noise noise(piece.seed);
    // Chords overlap by a few seconds, so that one swells as the last fades.
    const float hold = chordLength + 3.0f;
    for (std::size_t chord = 0; chord < piece.chords.size(); ++chord) {
        const float start = static_cast<float>(chord) * chordLength;
        const auto& notes = piece.chords[chord];
        bass(sound, start, hold, noteHz(notes[0] - 12.0f), 0.35f);
        for (std::size_t n = 0; n < notes.size(); ++n)
            pad(sound, start, hold, noteHz(notes[n]), piece.brightness, 0.09f,
                piece.seed + 17u * static_cast<std::uint32_t>(chord * 8 + n));
        if (piece.arpeggioStep > 0.0f) {
            int step = 0;
            for (float at = start; at < start + chordLength - 0.01f; at += piece.arpeggioStep, ++step) {
                const float up =
                    notes[1 + step % (notes.size() - 1)] + 12.0f * static_cast<float>((step / (notes.size() - 1)) % 2);
                bell(sound, at, noteHz(up), 0.15f, noise.uniform(-0.5f, 0.5f), 0.5f);
            }
        }
    }
    for (float at = noise.uniform(1.0f, piece.bellGap); at < period; at += noise.uniform(0.5f, 1.5f) * piece.bellGap) {
        const float note =
            piece.bellNotes[static_cast<std::size_t>(noise.uniform(0.0f, 0.999f) * piece.bellNotes.size())];
        bell(sound, at, noteHz(note), 0.4f, noise.uniform(-0.7f, 0.7f), 1.4f);
    }
    engine::synth::foldTail(sound, framesFromSeconds(period));
    engine::synth::normalize(sound, kMusicPeak);
    return sound;
}

Sound radio(float length) {
    // An old tune through a small speaker: a lilting melody in a narrow band, with crackle and hiss.
    constexpr float kTune[] = {3, 7, 10, 7, 5, 3, 2, 3, 7, 10, 12, 10, 7, 5, 3, -2};
    constexpr float kBeat = 0.4f;
    constexpr float kTuneLength = kBeat * 16.0f;
    Sound tune = Sound::silence(kTuneLength + 2.0f, 2);
    for (int n = 0; n < 16; ++n) bell(tune, n * kBeat, noteHz(kTune[n]), 0.3f, 0.0f, 0.35f);
    for (int n = 0; n < 16; n += 4) bell(tune, n * kBeat, noteHz(kTune[n] - 24.0f), 0.25f, 0.0f, 0.6f);
    engine::synth::foldTail(tune, framesFromSeconds(kTuneLength));
    Sound sound = Sound::silence(length);
    Noise noise(191);
    Filter low(FilterType::Highpass, 350.0f);
    Filter high(FilterType::Lowpass, 2800.0f);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        const float crackle = noise.uniform(0.0f, 1.0f) < 30.0f / kRate ? noise.white() * 0.8f : 0.0f;
        sound.at(i) = high.process(low.process(tune.at(i % tune.frames(), 0) + 0.04f * noise.white() + crackle));
    }
    engine::synth::normalize(sound, kMusicPeak);
    engine::synth::softenEdges(sound, 0.01, 0.05);
    return sound;
}

}  // namespace sounds
