#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded.h"

namespace engine {

namespace {

struct Capsule {
    glm::vec3 a;
    glm::vec3 b;
    float radius;
};

float maxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Capsule capsuleOf(const Collider& c) {
    const Transform& t = c.transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    float radius = 0.0f;
    float height = 0.0f;
    if (const auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        radius = cc->radius;
        height = cc->height;
    } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        radius = cap->radius;
        height = cap->height;
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        radius = sphere->radius;
        height = 2.0f * sphere->radius;
    }
    const float r = radius * std::max(scale.x, scale.z);
    const float half = std::max(0.0f, height * scale.y * 0.5f - r);
    const glm::vec3 centre = t.position() + c.center * scale;
    return {centre - glm::vec3(0.0f, half, 0.0f), centre + glm::vec3(0.0f, half, 0.0f), r};
}

// Distance from a world point to a trigger volume (0 inside).
float distanceTo(const Collider& c, glm::vec3 point) {
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const glm::vec3 local = t.inverseTransformPoint(point) - box->center;
        const glm::vec3 outside = glm::max(glm::abs(local) - box->size * 0.5f, glm::vec3(0.0f)) * glm::abs(t.lossyScale());
        return glm::length(outside);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const glm::vec3 centre = t.transformPoint(sphere->center);
        return std::max(0.0f, glm::length(point - centre) - sphere->radius * maxAbs(t.lossyScale()));
    }
    const Capsule cap = capsuleOf(c);
    const glm::vec3 ab = cap.b - cap.a;
    const float len2 = glm::dot(ab, ab);
    const float k = len2 > 0.0f ? std::clamp(glm::dot(point - cap.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return std::max(0.0f, glm::length(point - (cap.a + ab * k)) - cap.radius);
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::remove(Collider& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld::add(Rigidbody& body) { bodies_.push_back(&body); }

void PhysicsWorld::remove(Rigidbody& body) { std::erase(bodies_, &body); }

bool PhysicsWorld::isMover(const Collider& collider) {
    return dynamic_cast<const CharacterController*>(&collider) != nullptr || collider.attachedRigidbody() != nullptr;
}

// Placeholder until the world runs on the physics library: no ray hits.
bool PhysicsWorld::raycast(glm::vec3, glm::vec3, float, RaycastHit&, LayerMask, QueryTriggers) const { return false; }

// Placeholder until the world runs on the physics library: moves freely.
std::uint32_t PhysicsWorld::move(CharacterController& controller, glm::vec3 motion) {
    controller.transform().setPosition(controller.transform().position() + motion);
    return CollisionNone;
}

bool PhysicsWorld::isArmed(const Collider* collider) {
    return collider != nullptr && collider->isActiveAndEnabled();
}

bool PhysicsWorld::overlaps(const Collider& trigger, const Collider& mover) const {
    // The distance to a convex volume is convex along the capsule's segment,
    // so a ternary search finds its nearest point.
    const Capsule cap = capsuleOf(mover);
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (distanceTo(trigger, cap.a + (cap.b - cap.a) * m1) <= distanceTo(trigger, cap.a + (cap.b - cap.a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    const float t = (lo + hi) * 0.5f;
    return distanceTo(trigger, cap.a + (cap.b - cap.a) * t) <= cap.radius;
}

// A collider switched off and on again since the last step enters anew.
bool PhysicsWorld::wasInside(const Pair& pair) const {
    return std::any_of(inside_.begin(), inside_.end(), [&](const Pair& p) {
        return p.trigger == pair.trigger && p.mover == pair.mover && p.triggerArm == pair.triggerArm &&
               p.moverArm == pair.moverArm;
    });
}

namespace {
template <class Call>
void tell(GameObject& object, Collider& other, Call&& call) {
    // By index: a callback may add components to the object.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.isActiveAndEnabled()) guardedCall(c, [&](Component& x) { call(x, other); });
    }
}

template <class Call>
void tellBoth(Collider& trigger, Collider& mover, Call&& call) {
    tell(trigger.gameObject(), mover, call);
    tell(mover.gameObject(), trigger, call);
}
}  // namespace

void PhysicsWorld::step(double) {
    ++steps_;
    current_.clear();
    for (Collider* trigger : colliders_) {
        if (!trigger->isTrigger || !isArmed(trigger)) continue;
        for (Collider* mover : colliders_)
            if (mover != trigger && isMover(*mover) && !mover->isTrigger && isArmed(mover) &&
                overlaps(*trigger, *mover))
                current_.push_back({trigger, mover, trigger->armCount(), mover->armCount()});
    }
    // A pair whose collider was switched off or destroyed leaves without an exit.
    for (const Pair& p : inside_) {
        Collider* trigger = p.trigger.get();
        Collider* mover = p.mover.get();
        if (!isArmed(trigger) || !isArmed(mover) || trigger->armCount() != p.triggerArm ||
            mover->armCount() != p.moverArm)
            continue;
        const bool still = std::any_of(current_.begin(), current_.end(),
                                       [&](const Pair& c) { return c.trigger == trigger && c.mover == mover; });
        if (!still) tellBoth(*trigger, *mover, [](Component& c, Collider& o) { c.onTriggerExit(o); });
    }
    for (const Pair& p : current_) {
        Collider* trigger = p.trigger.get();
        Collider* mover = p.mover.get();
        if (!isArmed(trigger) || !isArmed(mover)) continue;
        if (wasInside(p))
            tellBoth(*trigger, *mover, [](Component& c, Collider& o) { c.onTriggerStay(o); });
        else
            tellBoth(*trigger, *mover, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
    }
    inside_.swap(current_);
}

}  // namespace engine
