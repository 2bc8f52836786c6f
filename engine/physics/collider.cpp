/*
 * Forwards a collider's questions to its game object and its comings and goings to the running
 * engine's physics world. A character's Move hands the sweep to that world too, then derives
 * grounded state and velocity from the returned flags and the transform.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (auto* body = t->gameObject().getComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::attachToWorld() { Engine::current().physics().add(*this); }

void Collider::detachFromWorld() { Engine::current().physics().remove(*this); }

void Collider::whenEnabled() { ++armCount_; }

std::uint32_t CharacterController::Move(glm::vec3 motion) {
    // While switched off, the flags, grounded state and velocity of the latest real Move stay as
    // they were.
    if (!isActiveAndEnabled()) return CollisionNone;
    const glm::vec3 before = transform().position();
    flags_ = Engine::current().physics().move(*this, motion);
    grounded_ = (flags_ & CollisionBelow) != 0;
    const float dt = Time::deltaTime();
    // Measured, not requested: 0.1 covered in a 0.02 s frame gives 5.
    velocity_ = dt > 0.0f ? (transform().position() - before) / dt : glm::vec3(0.0f);
    return flags_;
}

}  // namespace engine
