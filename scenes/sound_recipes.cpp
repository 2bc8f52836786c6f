/*
 * Computes the game's sounds sample by sample. A recipe starts from a silent buffer, layers
 * partials, filtered noise and small composites such as thuds and clanks into it, and ends by
 * normalizing. One-shots finish in finishEffect, while looping ambience is rendered through
 * ambienceLoop, which joins the end to the start. Helpers share the recipe's Noise by reference,
 * so adding, removing or reordering a layer changes the random values that later layers receive.
 * Amplitudes inside a recipe therefore only set the balance between its layers, not the final
 * loudness.
 */
#include "scenes/sound_recipes.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

using engine::synth::attackDecay;
using engine::synth::Filter;
using engine::synth::framesFromSeconds;
using engine::synth::kPi;
using engine::synth::Noise;
using engine::synth::Oscillator;
using engine::synth::secondsFromFrames;
using FilterType = engine::synth::Filter::Type;

// A float copy of the sample rate, for per-sample arithmetic such as slip spacing in creakInto and
// drop odds in rain.
constexpr float kRate = static_cast<float>(engine::synth::kSampleRate);
// Filters that move are retuned this often (samples): smooth enough, and cheap.
constexpr std::size_t kRetune = 32;
// One-shots peak here; ambience and music sit lower, under the effects.
constexpr float kEffectPeak = 0.85f;
// The cave normalizes to this twice, once for its bed and again after adding the drops.
constexpr float kAmbiencePeak = 0.6f;

// Moves from `from` to `to` exponentially as `t` goes 0..1.
float glide(float from, float to, float t) { return from * std::pow(to / from, std::clamp(t, 0.0f, 1.0f)); }

// The frames an envelope of this decay needs before it is inaudible.
std::size_t ringFrames(float attack, float decay) { return framesFromSeconds(attack + decay * 9.0f); }

// A sine partial that rises over `attack`, decays, and glides its pitch over `sweep` seconds.
void tone(Sound& sound, float start, float fromHz, float toHz, float amplitude, float attack, float decay,
          float sweep = 0.1f, int channel = -1) {
    // A fresh oscillator per call means that overlapping tones never disturb each other's phase.
    Oscillator oscillator;
    const std::size_t first = framesFromSeconds(start);
    // The tone is cut at the end of the buffer, and a start beyond it makes the loop run zero
    // times. Otherwise it rings for attack plus nine decays: click's main tone lasts 0.001 + 9 ×
    // 0.018 = 0.163 s.
    const std::size_t last = std::min(sound.frames(), first + ringFrames(attack, decay));
    for (std::size_t i = first; i < last; ++i) {
        const float t = secondsFromFrames(i - first);
        // Both frequencies must be above zero, because glide raises their ratio to a power. Once t
        // passes sweep, glide clamps and the pitch stays at toHz. Equal frequencies give a ratio
        // of 1 and a steady pitch, whatever the sweep.
        const float value = amplitude * attackDecay(t, attack, decay) * oscillator.sine(glide(fromHz, toHz, t / sweep));
        // The default channel of -1 writes to every channel; 0 or more picks one. Samples are
        // added, so layers can overlap.
        for (int c = 0; c < sound.channels; ++c)
            if (channel < 0 || channel == c) sound.at(i, c) += value;
    }
}

// A burst of filtered noise whose filter glides from `fromHz` to `toHz` over its decay.
void hiss(Sound& sound, Noise& noise, float start, FilterType type, float fromHz, float toHz, float q, float amplitude,
          float attack, float decay, int channel = -1) {
    // The filter remembers earlier samples, so each burst gets its own and starts without the ring
    // of the one before.
    Filter filter(type, fromHz, q);
    const std::size_t first = framesFromSeconds(start);
    const std::size_t last = std::min(sound.frames(), first + ringFrames(attack, decay));
    for (std::size_t i = first; i < last; ++i) {
        const float t = secondsFromFrames(i - first);
        // Counting from first makes the initial tuning fall on the burst's first sample. The glide
        // ends after attack plus three decays, well before the nine decays at which the noise
        // stops, so the quiet tail stays at toHz.
        if ((i - first) % kRetune == 0) filter.setFrequency(glide(fromHz, toHz, t / (attack + 3.0f * decay)));
        // One random value is used per frame, so changing a burst's decay, or clipping it at the
        // end of the buffer, shifts what later layers draw from the same Noise.
        const float value = amplitude * attackDecay(t, attack, decay) * filter.process(noise.white());
        for (int c = 0; c < sound.channels; ++c)
            if (channel < 0 || channel == c) sound.at(i, c) += value;
    }
}

// Water drops and bubbles: short sines whose pitch jumps up as they close.
void bubbles(Sound& sound, Noise& noise, float from, float to, int count, float lowHz, float highHz, float amplitude) {
    for (int b = 0; b < count; ++b) {
        // Drawn once and kept, since both the start pitch and the end pitch depend on it.
        const float hz = noise.uniform(lowHz, highHz);
        // The pitch climbs to between 1.6 and 2.4 times its start within 0.04 s, so a 500 Hz
        // bubble ends at 800 to 1200 Hz. In a stereo sound even bubbles go to channel 0 and odd
        // ones to channel 1; otherwise -1 is passed.
        tone(sound, noise.uniform(from, to), hz, hz * noise.uniform(1.6f, 2.4f), amplitude * noise.uniform(0.4f, 1.0f),
             0.002f, noise.uniform(0.01f, 0.03f), 0.04f, sound.channels == 2 ? b % 2 : -1);
    }
}

// A low body thud: a dropping sine with a little filtered noise.
void thud(Sound& sound, Noise& noise, float start, float hz, float amplitude, float decay) {
    // The drop from one and a half times the pitch gives the blow its weight: a 60 Hz thud falls
    // from 90 Hz in 0.05 s. The noise layer decays twice as fast, so only the low body lingers.
    tone(sound, start, hz * 1.5f, hz, amplitude, 0.003f, decay, 0.05f);
    hiss(sound, noise, start, FilterType::Lowpass, 700.0f, 250.0f, 0.7f, amplitude * 0.6f, 0.002f, decay * 0.5f);
}

// The ring of struck metal: a few inharmonic partials.
void clank(Sound& sound, Noise& noise, float start, float hz, float amplitude, float decay) {
    // Higher partials are weaker and die sooner. For 700 Hz and a decay of 0.15 s they lie at 700,
    // 1624, 2709 and 3787 Hz, with decays of about 0.15, 0.094, 0.068 and 0.054 s.
    constexpr float kPartials[] = {1.0f, 2.32f, 3.87f, 5.41f};
    for (int p = 0; p < 4; ++p)
        tone(sound, start, hz * kPartials[p], hz * kPartials[p], amplitude / (1.0f + p) * noise.uniform(0.6f, 1.0f),
             0.001f, decay / (1.0f + 0.6f * p), 1.0f);
    // A few milliseconds of high noise mark the moment of contact, which the pure partials alone
    // would lack.
    hiss(sound, noise, start, FilterType::Highpass, 3000.0f, 3000.0f, 0.7f, amplitude * 0.5f, 0.0005f, 0.004f);
}

// Friction creak: a jittering train of tiny slips ringing through two
// resonances, swelling in and out over `length`.
void creakInto(Sound& sound, Noise& noise, float start, float length, float hz, float amplitude) {
    // Both resonances follow the slip rate, so a lower creak is darker as a whole: 110 Hz rings at
    // 440 and 1045 Hz.
    Filter low(FilterType::Bandpass, hz * 4.0f, 8.0f);
    Filter high(FilterType::Bandpass, hz * 9.5f, 6.0f);
    const std::size_t first = framesFromSeconds(start);
    const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(length));
    // Starting at zero makes the first slip happen on the first sample.
    float untilSlip = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        const float t = secondsFromFrames(i - first);
        float excitation = 0.0f;
        untilSlip -= 1.0f;
        if (untilSlip <= 0.0f) {
            // The slip rate drifts by up to a quarter either way, in one and a half cycles over
            // the creak, and is back at hz at the end.
            const float pitch = hz * (1.0f + 0.25f * std::sin(2.0f * kPi * t / length * 1.5f));
            // Adding to the countdown instead of resetting it carries over the fraction of a
            // sample left from the last slip, so rounding doesn't lower the average rate.
            untilSlip += kRate / pitch * noise.uniform(0.8f, 1.2f);
            // Each slip is a single non-zero sample. What is heard is mostly the two filters
            // ringing on afterwards, so they must run on the silent samples too.
            excitation = noise.uniform(0.5f, 1.0f);
        }
        // The swell times are fractions of the length, so short and long creaks keep the same
        // shape.
        const float value = amplitude * engine::synth::swell(t, length * 0.2f, length * 0.3f, length) *
                            (low.process(excitation) * 0.7f + high.process(excitation) * 0.4f);
        for (int c = 0; c < sound.channels; ++c) sound.at(i, c) += value;
    }
}

// A growling voice: detuned saws at a moving pitch, roughened, through two vowel-like resonances.
void growl(Sound& sound, Noise& noise, float start, float length, const Roar& roar, float amplitude) {
    // Different starting phases keep the three saws from jumping together at the start. Their
    // slight detuning then makes them beat: at 100 Hz the outer two lie 1.2 Hz above and 0.9 Hz
    // below the first.
    Oscillator saws[3]{Oscillator(0.0), Oscillator(0.31), Oscillator(0.67)};
    Oscillator sub;
    Oscillator rough;
    Filter mouth(FilterType::Bandpass, 420.0f, 2.0f);
    Filter throat(FilterType::Bandpass, 950.0f, 3.0f);
    Filter breath(FilterType::Bandpass, 700.0f, 1.2f);
    const std::size_t first = framesFromSeconds(start);
    const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(length));
    for (std::size_t i = first; i < last; ++i) {
        const float t = secondsFromFrames(i - first);
        // The arc peaks at about 43% of the length and is back at zero by 87%, where the min holds
        // it so that the sine doesn't go negative.
        const float arc = std::sin(kPi * std::min(1.0f, t / length * 1.15f));  // rises, then sinks at the end
        // rise is a factor on the base pitch, reached at the top of the arc: a base of 60 Hz with
        // a rise of 1.5 climbs to 90 Hz and returns to 60. The last term adds a 2% vibrato at 5
        // Hz.
        const float hz =
            roar.baseHz * (1.0f + (roar.rise - 1.0f) * arc) * (1.0f + 0.02f * std::sin(2.0f * kPi * 5.0f * t));
        if ((i - first) % kRetune == 0) mouth.setFrequency(380.0f + 260.0f * arc);
        const float voice = saws[0].saw(hz) + saws[1].saw(hz * 1.012f) + saws[2].saw(hz * 0.991f);
        // Loudness flutters between 0.3 and 1.0 at 22 to 28 times a second, fastest at the top of
        // the arc, which is what turns the saws into a growl.
        const float roughness = 0.65f + 0.35f * rough.sine(22.0f + 6.0f * arc);
        // The sine an octave below stays outside the roughness, so the low end remains steady
        // while the voice flutters.
        const float body =
            (mouth.process(voice) + 0.6f * throat.process(voice)) * roughness + 0.5f * sub.sine(hz * 0.5f);
        const float air = breath.process(noise.white()) * (0.8f + 0.6f * arc);
        const float value = amplitude * engine::synth::swell(t, 0.25f, length * 0.45f, length) * (body + air);
        for (int c = 0; c < sound.channels; ++c) sound.at(i, c) += value;
    }
}

// Echoes of the whole sound, for far-off and cavernous sounds.
void echo(Sound& sound, float delay, float feedback, int repeats) {
    // The copy is needed because mixInto changes sound: without it each repeat would also echo the
    // earlier repeats. A feedback of 0.35 gives gains of 0.35, 0.1225 and about 0.043.
    const Sound dry = sound;
    float gain = feedback;
    for (int r = 1; r <= repeats; ++r, gain *= feedback) mixInto(sound, dry, framesFromSeconds(delay * r), gain);
}

// Low-passes the whole sound in place. Each channel has its own filter, since a shared one would
// carry the end of one channel into the start of the next.
void dull(Sound& sound, float hz) {
    for (int c = 0; c < sound.channels; ++c) {
        Filter filter(FilterType::Lowpass, hz);
        for (std::size_t i = 0; i < sound.frames(); ++i) sound.at(i, c) = filter.process(sound.at(i, c));
    }
}

// Scaling to a common peak lets recipes use amplitudes above 1, such as the 3.0 thud in
// heavyDoors. The short fades at both edges then hide a tail that was cut off by the end of the
// clip.
Sound finishEffect(Sound sound, float peak = kEffectPeak) {
    engine::synth::normalize(sound, peak);
    engine::synth::softenEdges(sound, 0.001, 0.02);
    return sound;
}

// A loop: `period` of the clip, rendered `extra` seconds longer by `render(sound, noise, channel)`.
template <class Render>
Sound ambienceLoop(float period, float extra, std::uint32_t seed, Render render) {
    // The render runs once per channel and must write only to the channel it is given. The extra
    // seconds are material for the crossfade at the loop point.
    Sound sound = Sound::silence(period + extra, 2);
    for (int c = 0; c < 2; ++c) {
        // Each channel has its own seed, so the two sides are different noise and sound wide: seed
        // 161 gives 161 and 8080.
        Noise noise(seed + 7919u * static_cast<std::uint32_t>(c));
        render(sound, noise, c);
    }
    engine::synth::crossfadeLoop(sound, framesFromSeconds(period));
    // Comes after the crossfade, because blending the ends can change the peak.
    engine::synth::normalize(sound, kAmbiencePeak);
    return sound;
}

// The longest period of at most `most` seconds that repeats a whole number of times in `length`.
float periodIn(float length, float most) {
    // For a length of 50 s and at most 15 s this gives four repeats of 12.5 s, while a 10 s
    // request stays one period of 10 s. The max keeps a zero length from dividing by zero.
    const float repeats = std::max(1.0f, std::ceil(length / most));
    return length / repeats;
}

// Ambience's slow swells: the sum of sines whose cycles fit the period, so the loop joins.
float swellOf(float t, float period, const float (&cycles)[3], float phase) {
    // The cycle counts must be whole numbers, or the curve would jump where the loop joins. Since
    // phase is multiplied by each count, it shifts the whole curve in time without changing its
    // shape. Dividing by three keeps the result within -1 to 1.
    float sum = 0.0f;
    for (const float c : cycles) sum += std::sin(2.0f * kPi * (c * t / period + phase * c));
    return sum / 3.0f;
}

}  // namespace

// ---------------------------------------------------------------- the interface

Sound click(float length, float hz) {
    Sound sound = Sound::silence(length);
    Noise noise(11);
    // The main tone sags by a tenth, with a weaker, shorter octave and a brief noise tick on top.
    tone(sound, 0.0f, hz, hz * 0.9f, 0.6f, 0.001f, 0.018f);
    tone(sound, 0.0f, hz * 2.0f, hz * 1.8f, 0.15f, 0.001f, 0.01f);
    hiss(sound, noise, 0.0f, FilterType::Highpass, 4000.0f, 4000.0f, 0.7f, 0.3f, 0.0005f, 0.003f);
    return finishEffect(sound, 0.6f);
}

// Plays two notes in quick succession. The gap shrinks for short clips so that the second note
// still fits: 0.06 s for a 0.2 s clip, and 0.08 s from about 0.27 s upwards.
Sound twoTone(float length, float firstHz, float secondHz) {
    Sound sound = Sound::silence(length);
    const float gap = std::min(0.08f, length * 0.3f);
    for (const auto& [start, hz] : {std::pair{0.0f, firstHz}, std::pair{gap, secondHz}}) {
        tone(sound, start, hz, hz, 0.5f, 0.003f, 0.05f, 1.0f);
        tone(sound, start, hz * 2.0f, hz * 2.0f, 0.12f, 0.003f, 0.03f, 1.0f);
    }
    return finishEffect(sound, 0.6f);
}

// Two partials an octave apart sweep upwards together, the higher one quieter and 0.04 s late,
// which gives a soft rising chirp.
Sound popup(float length) {
    Sound sound = Sound::silence(length);
    tone(sound, 0.0f, 420.0f, 880.0f, 0.5f, 0.02f, 0.12f, 0.12f);
    tone(sound, 0.04f, 840.0f, 1760.0f, 0.15f, 0.02f, 0.08f, 0.12f);
    return finishEffect(sound, 0.55f);
}

Sound error(float length) {
    Sound sound = Sound::silence(length);
    Oscillator buzz;
    Filter soften(FilterType::Lowpass, 1400.0f);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        const float t = secondsFromFrames(i);
        // Two buzzes of 0.1 s with a 0.04 s pause; after 0.24 s the gate stays shut. The
        // oscillator and filter keep running through the pause, so the second buzz continues the
        // same wave.
        const float gate = (t < 0.1f || (t > 0.14f && t < 0.24f)) ? 1.0f : 0.0f;
        sound.at(i) = 0.4f * gate * soften.process(buzz.saw(150.0f));
    }
    dull(sound, 3000.0f);  // rounds the gates' edges
    return finishEffect(sound, 0.5f);
}

// A small motor whose pitch rises from 140 to 260 Hz when zooming in and falls back the same way
// when zooming out.
Sound zoom(float length, bool in) {
    Sound sound = Sound::silence(length);
    Noise noise(in ? 21 : 22);
    Oscillator motor;
    Filter body(FilterType::Bandpass, 1500.0f, 3.0f);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        // Here t is the fraction of the clip, as glide expects; it is multiplied by length again
        // for the swell, which works in seconds.
        const float t = secondsFromFrames(i) / length;
        const float hz = in ? glide(140.0f, 260.0f, t) : glide(260.0f, 140.0f, t);
        const float value = body.process(motor.saw(hz) + 0.3f * noise.white());
        sound.at(i) = 0.4f * engine::synth::swell(t * length, 0.03f, 0.08f, length) * value;
    }
    // A short tick at 80% of the clip marks the end of the travel. It must follow the loop, which
    // assigns samples and would overwrite it.
    hiss(sound, noise, length * 0.8f, FilterType::Bandpass, 2500.0f, 2500.0f, 2.0f, 0.4f, 0.001f, 0.01f);
    return finishEffect(sound, 0.45f);
}

// ---------------------------------------------------------------- the player and the boat

Sound footstep(float length, Surface surface, std::uint32_t seed) {
    Sound sound = Sound::silence(length);
    // Multiplying by 131 keeps every pair of seed and surface apart as long as the surface values
    // stay below 131, so the same step number sounds different on each ground.
    Noise noise(seed * 131u + static_cast<std::uint32_t>(surface));
    // Shifts the main pitches by up to 10% either way, so steps with different seeds don't sound
    // identical.
    const float vary = noise.uniform(0.9f, 1.1f);
    switch (surface) {
        case Surface::Concrete:
            hiss(sound, noise, 0.0f, FilterType::Bandpass, 900.0f * vary, 700.0f, 1.0f, 1.0f, 0.002f, 0.025f);
            thud(sound, noise, 0.0f, 110.0f * vary, 0.5f, 0.03f);
            hiss(sound, noise, 0.045f, FilterType::Bandpass, 2400.0f * vary, 1800.0f, 1.5f, 0.4f, 0.002f, 0.015f);
            break;
        case Surface::Gravel:
            thud(sound, noise, 0.0f, 95.0f * vary, 0.35f, 0.03f);
            // Multiplying two random numbers crowds the grains towards the start of the step and
            // thins them out up to 0.16 s, like stones settling under a foot.
            for (int grain = 0; grain < 45; ++grain)
                hiss(sound, noise, noise.uniform(0.0f, 0.16f) * noise.uniform(0.3f, 1.0f), FilterType::Bandpass,
                     noise.uniform(1800.0f, 5500.0f), 2000.0f, 2.0f, noise.uniform(0.3f, 1.0f), 0.0005f, 0.004f);
            break;
        case Surface::Metal:
            thud(sound, noise, 0.0f, 120.0f * vary, 0.4f, 0.025f);
            clank(sound, noise, 0.0f, 480.0f * vary, 0.5f, 0.12f);
            break;
        case Surface::ShallowWater:
            hiss(sound, noise, 0.0f, FilterType::Lowpass, 3200.0f * vary, 700.0f, 0.8f, 1.0f, 0.01f, 0.07f);
            bubbles(sound, noise, 0.02f, 0.2f, 5, 500.0f, 1100.0f, 0.25f);
            break;
        case Surface::DeepWater:
            // Deeper water starts more slowly and sounds darker than shallow water, with lower and
            // slightly later bubbles.
            hiss(sound, noise, 0.0f, FilterType::Lowpass, 1500.0f * vary, 350.0f, 0.8f, 1.0f, 0.03f, 0.12f);
            thud(sound, noise, 0.0f, 70.0f, 0.3f, 0.08f);
            bubbles(sound, noise, 0.05f, 0.28f, 6, 250.0f, 600.0f, 0.3f);
            break;
    }
    return finishEffect(sound);
}

Sound paddleSplash(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(31);
    hiss(sound, noise, 0.0f, FilterType::Bandpass, 2600.0f, 600.0f, 0.9f, 1.0f, 0.02f, 0.12f);
    hiss(sound, noise, 0.0f, FilterType::Lowpass, 500.0f, 200.0f, 0.7f, 0.5f, 0.03f, 0.1f);
    bubbles(sound, noise, 0.05f, 0.3f, 6, 400.0f, 900.0f, 0.3f);
    // Needs a clip longer than 0.35 s, so that the range for the drips doesn't turn backwards.
    bubbles(sound, noise, 0.25f, length - 0.1f, 5, 1200.0f, 2200.0f, 0.12f);  // drips off the blade
    return finishEffect(sound);
}

Sound creak(float length, float hz, std::uint32_t seed) {
    Sound sound = Sound::silence(length);
    Noise noise(seed);
    // The last tenth of the clip is left silent.
    creakInto(sound, noise, 0.0f, length * 0.9f, hz, 1.0f);
    return finishEffect(sound, 0.6f);
}

Sound climbIntoBoat(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(41);
    // Three heavy steps at fixed fractions of the clip: for 1.5 s they land at 0, 0.495 and 0.9 s,
    // with the creak between 0.15 and 0.675 s.
    for (const float at : {0.0f, 0.33f, 0.6f})
        thud(sound, noise, at * length, noise.uniform(55.0f, 75.0f), 0.8f, 0.09f);
    creakInto(sound, noise, 0.1f * length, 0.35f * length, 150.0f, 0.5f);
    hiss(sound, noise, 0.35f * length, FilterType::Lowpass, 1500.0f, 400.0f, 0.8f, 0.5f, 0.05f, 0.15f);
    return finishEffect(sound);
}

Sound hullImpact(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(51);
    thud(sound, noise, 0.0f, 65.0f, 1.0f, 0.11f);
    // The water slap follows the blow on the hull by 10 ms.
    hiss(sound, noise, 0.01f, FilterType::Lowpass, 2200.0f, 500.0f, 0.8f, 0.5f, 0.01f, 0.06f);
    return finishEffect(sound);
}

Sound fall(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(61);
    // The landing comes at 82% of the clip, 1.23 s into a 1.5 s one. The rush of air fills the
    // time before it.
    const float impact = length * 0.82f;
    Filter rush(FilterType::Bandpass, 300.0f, 1.5f);
    for (std::size_t i = 0; i < framesFromSeconds(impact); ++i) {
        const float t = secondsFromFrames(i) / impact;
        if (i % kRetune == 0) rush.setFrequency(glide(250.0f, 1600.0f, t));
        // Squaring t keeps the rush faint at first: halfway down it has a quarter of its final
        // strength. The loop assigns, so the thud must be added after it.
        sound.at(i) = 0.5f * t * t * rush.process(noise.white());
    }
    thud(sound, noise, impact, 60.0f, 1.0f, 0.12f);
    return finishEffect(sound);
}

// ---------------------------------------------------------------- props and landmarks

Sound doorOpen(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(71);
    clank(sound, noise, 0.0f, 1500.0f, 0.3f, 0.03f);  // the latch
    // Starts just after the latch, so that the click is heard alone.
    creakInto(sound, noise, 0.08f, length * 0.85f, 110.0f, 1.0f);
    return finishEffect(sound, 0.7f);
}

Sound doorClose(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(72);
    creakInto(sound, noise, 0.0f, length * 0.5f, 130.0f, 0.6f);
    // The creak has already stopped at half the clip. The latch clicks one hundredth of the length
    // after the slam, 10 ms in a 1 s clip.
    thud(sound, noise, length * 0.55f, 85.0f, 1.0f, 0.08f);
    clank(sound, noise, length * 0.56f, 1500.0f, 0.3f, 0.03f);
    return finishEffect(sound);
}

Sound lockedDoor(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(73);
    // The rattles are at fixed times, so the clip must be longer than 0.24 s to hold all three.
    for (const float at : {0.0f, 0.12f, 0.24f}) {
        clank(sound, noise, at, noise.uniform(1600.0f, 1900.0f), 0.5f, 0.03f);
        thud(sound, noise, at, 100.0f, 0.5f, 0.03f);
    }
    return finishEffect(sound);
}

Sound lever(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(81);
    // Five ratchet clicks, from 0 to 0.16 s, lead up to the lever hitting its stop at 0.24 s.
    for (int tooth = 0; tooth < 5; ++tooth) clank(sound, noise, tooth * 0.04f, 2100.0f, 0.3f, 0.02f);
    thud(sound, noise, 0.24f, 90.0f, 0.8f, 0.06f);
    clank(sound, noise, 0.24f, 700.0f, 0.6f, 0.15f);
    return finishEffect(sound);
}

Sound metalGate(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(91);
    const float grind = length * 0.8f;
    Filter modes[3]{{FilterType::Bandpass, 310.0f, 14.0f},
                    {FilterType::Bandpass, 740.0f, 14.0f},
                    {FilterType::Bandpass, 1350.0f, 12.0f}};
    Filter rumble(FilterType::Lowpass, 160.0f);
    Oscillator motor;
    for (std::size_t i = 0; i < framesFromSeconds(grind); ++i) {
        const float t = secondsFromFrames(i);
        // One wobble moves both the middle resonance and the motor, so they strain together.
        const float wobble = 1.0f + 0.05f * std::sin(2.0f * kPi * 1.3f * t);
        if (i % kRetune == 0) modes[1].setFrequency(740.0f * wobble);
        // All three resonances filter the same noise sample, so they ring as one piece of metal
        // and not as three separate sources.
        const float scrape = noise.white();
        const float value = modes[0].process(scrape) + modes[1].process(scrape) + 0.7f * modes[2].process(scrape) +
                            0.5f * rumble.process(motor.saw(45.0f * wobble));
        sound.at(i) = engine::synth::swell(t, 0.1f, 0.2f, grind) * value;
    }
    // The gate hits its stop as the grind fades out. The large amplitudes make this blow stand
    // above the grind after normalizing.
    clank(sound, noise, grind, 260.0f, 1.5f, 0.4f);
    thud(sound, noise, grind, 70.0f, 1.5f, 0.12f);
    return finishEffect(sound);
}

Sound buttonPress(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(101);
    clank(sound, noise, 0.0f, 1300.0f, 0.4f, 0.03f);
    thud(sound, noise, 0.0f, 75.0f, 1.0f, 0.08f);
    tone(sound, 0.05f, 220.0f, 220.0f, 0.15f, 0.02f, 0.12f, 1.0f);  // something wakes below
    return finishEffect(sound);
}

Sound heavyDoors(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(111);
    // The doors meet at 83% of the clip. The low thud would ring for about 3.15 s, so in shorter
    // remainders the end of the buffer cuts it and finishEffect fades the edge.
    const float boom = length * 0.83f;
    Filter grind(FilterType::Bandpass, 250.0f, 2.0f);
    Filter deep(FilterType::Lowpass, 140.0f);
    for (std::size_t i = 0; i < framesFromSeconds(boom); ++i) {
        const float t = secondsFromFrames(i);
        const float value = grind.process(noise.white()) * (0.7f + 0.3f * std::sin(2.0f * kPi * 3.1f * t)) +
                            2.0f * deep.process(noise.brown());
        sound.at(i) = engine::synth::swell(t, 0.6f, 0.2f, boom) * value;
    }
    thud(sound, noise, boom, 45.0f, 3.0f, 0.35f);
    hiss(sound, noise, boom, FilterType::Lowpass, 900.0f, 150.0f, 0.7f, 1.0f, 0.005f, 0.2f);
    return finishEffect(sound);
}

// ---------------------------------------------------------------- creatures and the sea's dangers

Sound seagull(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(121);
    Filter nasal(FilterType::Bandpass, 2200.0f, 1.5f);
    const int calls = length > 0.9f ? 3 : 2;
    // The calls start 1.2 call lengths apart, so two take 2.2 lengths and three take 3.4. Dividing
    // by 2.5 or 3.5 therefore leaves room for the last one: a 0.5 s clip gets two calls of 0.2 s.
    const float callLength = std::min(0.28f, length / (calls + 0.5f));
    for (int call = 0; call < calls; ++call) {
        Oscillator voice;
        Oscillator trill;
        const float start = call * callLength * 1.2f;
        // The last call is pitched 15% lower, so the cry sinks as it ends.
        const float top = noise.uniform(1250.0f, 1500.0f) * (call == calls - 1 ? 0.85f : 1.0f);
        const std::size_t first = framesFromSeconds(start);
        const std::size_t last = std::min(sound.frames(), first + framesFromSeconds(callLength));
        for (std::size_t i = first; i < last; ++i) {
            const float t = secondsFromFrames(i - first) / callLength;
            // "kee-ow": a quick rise to the top, then a long fall.
            const float hz =
                t < 0.15f ? glide(top * 0.7f, top, t / 0.15f) : glide(top, top * 0.62f, (t - 0.15f) / 0.85f);
            const float value = voice.saw(hz * (1.0f + 0.03f * trill.sine(28.0f)));
            // t runs from 0 to 1 within a call, which is why the swell is given a length of 1.
            sound.at(i) += 0.5f * engine::synth::swell(t, 0.08f, 0.4f, 1.0f) * nasal.process(value);
        }
    }
    return finishEffect(sound, 0.6f);
}

Sound roar(float length, const Roar& roar) {
    Sound sound = Sound::silence(length);
    Noise noise(roar.seed);
    // A distant roar voices only 60% of the clip, leaving the rest for its echoes.
    const float voiced = roar.distance > 0.0f ? length * 0.6f : length * 0.92f;
    growl(sound, noise, 0.0f, voiced, roar, 1.0f);
    // A big throat is dark; distance darkens it more and brings echoes off the water.
    dull(sound, 2400.0f - 1900.0f * roar.distance);
    // The second pass steepens the roll-off. distance is meant to run from 0 to 1, which moves the
    // cutoff from 2400 down to 500 Hz.
    dull(sound, 2400.0f - 1900.0f * roar.distance);
    // Echoing after the low-pass makes the repeats as dark as the voice. They start 0.42, 0.84 and
    // 1.26 s after it.
    if (roar.distance > 0.0f) echo(sound, 0.42f, 0.35f * roar.distance, 3);
    return finishEffect(sound);
}

Sound bigSplash(float length) {
    Sound sound = Sound::silence(length);
    Noise noise(131);
    // The wash scales with the clip, so a longer splash falls back more slowly, while the thud
    // keeps its own fixed decay.
    hiss(sound, noise, 0.0f, FilterType::Lowpass, 5000.0f, 300.0f, 0.7f, 1.0f, 0.03f, length * 0.25f);
    thud(sound, noise, 0.0f, 40.0f, 1.5f, 0.4f);
    bubbles(sound, noise, 0.2f, length * 0.8f, 25, 150.0f, 500.0f, 0.4f);
    return finishEffect(sound);
}

Sound swimming(float length) {
    const float period = length;
    return ambienceLoop(period, 0.5f, 141, [period](Sound& sound, Noise& noise, int channel) {
        Filter wash(FilterType::Lowpass, 600.0f, 0.8f);
        Filter deep(FilterType::Lowpass, 120.0f);
        // A whole number of strokes makes the surge meet itself at the loop point: a 5 s loop gets
        // three, one every 1.67 s.
        const float strokes = std::max(1.0f, std::round(period / 2.0f));  // a surge about every two seconds
        for (std::size_t i = 0; i < sound.frames(); ++i) {
            const float t = secondsFromFrames(i);
            // Cubing narrows the surges and lengthens the calm between them: the midpoint of 0.5
            // becomes 0.125. The second channel is slightly out of step.
            const float surge =
                std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * strokes * t / period + channel * 0.4f), 3.0f);
            if (i % kRetune == 0) wash.setFrequency(300.0f + 900.0f * surge);
            sound.at(i, channel) = surge * wash.process(noise.white()) + 3.0f * deep.process(noise.brown());
        }
    });
}

Sound maelstrom(float length) {
    Sound sound = Sound::silence(length, 2);
    for (int c = 0; c < 2; ++c) {
        Noise noise(151 + c);
        Filter swirl(FilterType::Bandpass, 800.0f, 1.5f);
        Filter deep(FilterType::Lowpass, 150.0f);
        for (std::size_t i = 0; i < sound.frames(); ++i) {
            const float t = secondsFromFrames(i);
            // The channels are a quarter turn apart, which makes the sound seem to circle.
            const float turn =
                std::sin(2.0f * kPi * 2.2f * t + c * kPi / 2.0f);  // round and round, one side then the other
            // The centre sinks from 1400 to 350 Hz over the clip, while each turn moves it up and
            // down by 40%.
            if (i % kRetune == 0) swirl.setFrequency(glide(1400.0f, 350.0f, t / length) * (1.0f + 0.4f * turn));
            const float value =
                swirl.process(noise.white()) * (0.8f + 0.4f * turn) + 4.0f * deep.process(noise.brown());
            sound.at(i, c) = engine::synth::swell(t, 0.15f, length * 0.5f, length) * value;
        }
    }
    return finishEffect(sound);
}

// ---------------------------------------------------------------- ambience

Sound rain(float length) {
    // Only one period is rendered and repeated: a 60 s request becomes a 15 s loop that fits four
    // times.
    const float period = periodIn(length, 15.0f);
    return ambienceLoop(period, 1.0f, 161, [](Sound& sound, Noise& noise, int channel) {
        Filter high(FilterType::Highpass, 600.0f);
        Filter low(FilterType::Lowpass, 7000.0f);
        Filter patter(FilterType::Bandpass, 1800.0f, 0.8f);
        Filter distant(FilterType::Lowpass, 250.0f);
        float drop = 0.0f;
        for (std::size_t i = 0; i < sound.frames(); ++i) {
            // Many small drops: short clicks at random, over a steady hiss.
            if (noise.uniform(0.0f, 1.0f) < 250.0f / kRate) drop = noise.uniform(0.3f, 1.0f);
            // A drop fades to half in about 46 samples, and a new one replaces whatever is left of
            // the last. The odds above give about 250 drops a second in each channel.
            drop *= 0.985f;
            const float hissing = low.process(high.process(noise.white()));
            sound.at(i, channel) =
                0.35f * hissing + patter.process(drop * noise.white()) * 1.5f + 2.0f * distant.process(noise.brown());
        }
    });
}

Sound wind(float length) {
    const float period = periodIn(length, 22.5f);
    return ambienceLoop(period, 1.0f, 171, [period](Sound& sound, Noise& noise, int channel) {
        Filter body(FilterType::Bandpass, 400.0f, 0.9f);
        Filter whistle(FilterType::Bandpass, 900.0f, 9.0f);
        // Whole cycle counts, as swellOf needs for a seamless loop; their mixture makes the gusts
        // look irregular within one period.
        constexpr float kGusts[3] = {1.0f, 3.0f, 7.0f};
        for (std::size_t i = 0; i < sound.frames(); ++i) {
            const float t = secondsFromFrames(i);
            // The second channel follows the same gusts 13% of a period ahead, about 2.9 s in a
            // 22.5 s loop, so they seem to cross from side to side.
            const float gust = swellOf(t, period, kGusts, 0.13f * channel);
            if (i % kRetune == 0) {
                body.setFrequency(420.0f + 220.0f * gust);
                whistle.setFrequency(850.0f + 300.0f * gust);
            }
            const float air = noise.white();
            // The whistle is heard only while the gust is above zero, but its filter runs on every
            // sample, so it comes in without a jump.
            sound.at(i, channel) =
                (0.7f + 0.5f * gust) * body.process(air) + std::max(0.0f, gust) * 0.25f * whistle.process(air);
        }
    });
}

Sound sea(float length) {
    const float period = periodIn(length, 22.5f);
    return ambienceLoop(period, 1.0f, 181, [period](Sound& sound, Noise& noise, int channel) {
        Filter surf(FilterType::Lowpass, 500.0f, 0.7f);
        Filter deep(FilterType::Lowpass, 180.0f);
        // Rounded to a whole number so the last wave joins the first: 22.5 s holds four waves of
        // about 5.6 s.
        const float waves = std::max(1.0f, std::round(period / 5.5f));
        for (std::size_t i = 0; i < sound.frames(); ++i) {
            const float t = secondsFromFrames(i);
            // Each wave rises slowly, breaks, and washes back.
            const float phase = std::fmod(waves * t / period + 0.37f * channel, 1.0f);
            // The wave climbs evenly for 60% of its cycle, then dies away to about 0.09 before the
            // next one starts from zero.
            const float wave = phase < 0.6f ? phase / 0.6f : std::exp(-(phase - 0.6f) * 6.0f);
            // Squaring opens the filter mostly near the crest: half height gives 950 Hz, full
            // height 2750 Hz.
            if (i % kRetune == 0) surf.setFrequency(350.0f + 2400.0f * wave * wave);
            sound.at(i, channel) =
                (0.25f + 0.75f * wave) * surf.process(noise.white()) + 3.0f * deep.process(noise.brown());
        }
    });
}

Sound cave(float length, std::uint32_t seed) {
    const float period = periodIn(length, 20.0f);
    Sound sound = ambienceLoop(period, 1.0f, seed, [](Sound& s, Noise& noise, int channel) {
        Filter rumble(FilterType::Lowpass, 110.0f);
        Filter air(FilterType::Bandpass, 300.0f, 1.0f);
        for (std::size_t i = 0; i < s.frames(); ++i)
            s.at(i, channel) = 4.0f * rumble.process(noise.brown()) + 0.08f * air.process(noise.white());
    });
    // Drops on the water in the dark, echoing off the walls; the echoes fold round the loop.
    Sound drops = Sound::silence(period + 2.0f, 2);
    // A separate generator, so changes to the drops leave the background noise as it was.
    Noise noise(seed + 1);
    // Drops start only inside the period. The last echo begins 0.92 s after its drop and rings for
    // about 0.36 s, so the 2 s of extra buffer hold every tail.
    for (float at = noise.uniform(0.2f, 1.0f); at < period; at += noise.uniform(0.8f, 2.6f)) {
        const float hz = noise.uniform(900.0f, 2200.0f);
        // The sign of a random sample picks the side on which the drop falls.
        tone(drops, at, hz, hz * 1.8f, noise.uniform(0.15f, 0.35f), 0.001f, 0.04f, 0.05f, noise.white() > 0.0f ? 0 : 1);
    }
    echo(drops, 0.23f, 0.45f, 4);
    // Must come after the echo, so that the repeats running past the period are carried round to
    // the start of the loop as well.
    engine::synth::foldTail(drops, framesFromSeconds(period));
    engine::synth::mixInto(sound, drops, 0);
    // The drops were added to a bed already at its peak level, so the sum has to be scaled again.
    engine::synth::normalize(sound, kAmbiencePeak);
    return sound;
}

}  // namespace sounds
