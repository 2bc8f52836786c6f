#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

void Collider::attachToWorld() { Engine::current().physics().add(*this); }

void Collider::detachFromWorld() { Engine::current().physics().remove(*this); }

Collider::Capsule Collider::asCapsule() const {
    const glm::vec3 c = transform().transformPoint(center);
    return {c, c, 0.0f};
}

namespace {
float maxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

float BoxCollider::distanceTo(glm::vec3 point) const {
    const glm::vec3 local = transform().inverseTransformPoint(point) - center;
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const glm::vec3 outside = glm::max(glm::abs(local) - size * 0.5f, glm::vec3(0.0f)) * scale;
    return glm::length(outside);
}

float SphereCollider::distanceTo(glm::vec3 point) const {
    const glm::vec3 c = transform().transformPoint(center);
    const float r = radius * maxAbs(transform().lossyScale());
    return std::max(0.0f, glm::length(point - c) - r);
}

Collider::Capsule CapsuleCollider::asCapsule() const {
    // Upright whatever the object's rotation, as the character's capsule is.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const float r = radius * std::max(scale.x, scale.z);
    const float half = std::max(0.0f, height * scale.y * 0.5f - r);
    const glm::vec3 c = transform().position() + center * scale;
    return {c - glm::vec3(0.0f, half, 0.0f), c + glm::vec3(0.0f, half, 0.0f), r};
}

float CapsuleCollider::distanceTo(glm::vec3 point) const {
    const Capsule cap = asCapsule();
    const glm::vec3 ab = cap.b - cap.a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(point - cap.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return std::max(0.0f, glm::length(point - (cap.a + ab * t)) - cap.radius);
}

}  // namespace engine
