/*
 * Computes the shake added to the rendered view, in degrees: a steady sine sway from the camera's
 * noise plus the impulses still alive. Firing a source stores an entry stamped with Time::time()
 * in the engine's record, and shakeAt() works out each entry's age from that stamp. The seconds
 * passed in must therefore come from the same clock.
 */
#include "engine/render/camera_effects.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Keeps the record small in a long session: old impulses have long ended.
constexpr std::size_t kKeptImpulses = 64;
}  // namespace

glm::vec3 CameraNoise::swayAt(float seconds) const {
    // With the default profile and gains the sway peaks at 0.5 degrees of pitch, 0.35 of yaw and
    // 0.15 of roll, and the pitch repeats every 2.5 seconds.
    const float a = profileAmplitude * amplitudeGain;
    const float w = kTwoPi * profileFrequency * frequencyGain * seconds;
    // Incommensurate rates so the sway does not repeat visibly.
    return {a * std::sin(w), a * 0.7f * std::sin(w * 1.31f + 1.0f), a * 0.3f * std::sin(w * 0.73f + 2.0f)};
}

void ImpulseSource::generateImpulseWithForce(float force) {
    // The settings are copied at firing, so changing the source later does not alter a shake
    // already under way.
    Engine::current().impulses().add({this, amplitude, duration, force, Time::time()});
}

void ImpulseRecord::add(ImpulseSource::Fired fired) {
    if (fired_.size() >= kKeptImpulses) fired_.erase(fired_.begin());
    fired_.push_back(fired);
}

glm::vec3 ImpulseRecord::shakeAt(float seconds) const {
    glm::vec3 shake(0.0f);
    for (const auto& f : fired_) {
        const float age = seconds - f.time;
        // Skips impulses stamped later than `seconds` and those that have ended. A duration of
        // zero is skipped here too, before the division below.
        if (age < 0.0f || age >= f.duration) continue;
        // Fades linearly to nothing: amplitude 1, force 2 and duration 0.5 give a strength of 1 at
        // age 0.25.
        const float strength = f.amplitude * f.force * (1.0f - age / f.duration);
        shake += strength * glm::vec3(std::sin(age * 47.0f), std::sin(age * 59.0f + 1.0f), 0.0f);
    }
    return shake;
}

glm::vec3 viewShake(const CameraNoise* noise, const ImpulseRecord& impulses, float seconds) {
    // A missing or disabled noise gives no sway, but impulses still shake the view.
    const glm::vec3 sway = noise != nullptr && noise->isActiveAndEnabled() ? noise->swayAt(seconds) : glm::vec3(0.0f);
    return sway + impulses.shakeAt(seconds);
}

}  // namespace engine
