#include "core/props/door_mech.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {
// Normalised linear interpolation along the shorter way round.
glm::quat nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

void DoorMech::beforeFirstFrame() { doorBool = false; }

void DoorMech::onTriggerEnter(engine::Collider& other) { PlayerInside.Saw(other); }

void DoorMech::onTriggerStay(engine::Collider& other) { PlayerInside.Saw(other); }

void DoorMech::everyFrame() {
    if (PlayerInside.WasKeyEPressedInside()) doorBool = !doorBool;
    TurnTowardsTarget();
}

// Covers a fraction of the remaining turn each frame, so the door slows near its target.
void DoorMech::TurnTowardsTarget() {
    const glm::quat target = engine::quatFromEuler(doorBool ? OpenRotation : CloseRotation);
    const float t = std::clamp(rotSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().setRotation(nlerp(transform().rotation(), target, t));
}
