#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// The continuous sway of a virtual camera: a noise profile scaled by two gains.
class CameraNoise : public Component {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    // The profile: degrees of sway and its rate in cycles per second.
    float profileAmplitude = 0.5f;
    float profileFrequency = 0.4f;

    // The view's tilt from the sway at a time, in degrees (pitch, yaw, roll).
    glm::vec3 swayAt(float seconds) const;
};

// A shake that the cameras listening to it receive. Fired plainly it sends its
// own configured shake; fired with a force, that shake scaled by the force.
class ImpulseSource : public Component {
public:
    float amplitude = 1.0f;  // degrees at force 1
    float duration = 0.5f;   // seconds

    struct Fired {
        const ImpulseSource* source;  // for identity only: never read through
        float amplitude;
        float duration;
        float force;
        float time;  // game time of the firing
    };

    void generateImpulse() { generateImpulseWithForce(1.0f); }
    void generateImpulseWithForce(float force);
};

// Every impulse fired in the run, for the view and for tests.
class ImpulseRecord {
public:
    void add(ImpulseSource::Fired fired);
    const std::vector<ImpulseSource::Fired>& fired() const { return fired_; }
    // Degrees of shake that live impulses give the view now.
    glm::vec3 shakeAt(float seconds) const;

private:
    std::vector<ImpulseSource::Fired> fired_;
};

// What the rendered view adds to the camera's transform; the transform that
// the game reads (rays, the look's re-read) never moves with it.
glm::vec3 viewShake(const CameraNoise* noise, const ImpulseRecord& impulses, float seconds);

}  // namespace engine
