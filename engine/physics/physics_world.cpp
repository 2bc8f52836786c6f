#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded.h"

namespace engine {

void PhysicsWorld::add(Collider& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::remove(Collider& collider) { std::erase(colliders_, &collider); }

bool PhysicsWorld::isArmed(const Collider* collider) {
    return collider != nullptr && collider->isActiveAndEnabled();
}

bool PhysicsWorld::overlaps(const Collider& trigger, const Collider& mover) const {
    // The distance to a convex volume is convex along the capsule's segment,
    // so a ternary search finds its nearest point.
    const Collider::Capsule cap = mover.asCapsule();
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (trigger.distanceTo(cap.a + (cap.b - cap.a) * m1) <= trigger.distanceTo(cap.a + (cap.b - cap.a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    const float t = (lo + hi) * 0.5f;
    return trigger.distanceTo(cap.a + (cap.b - cap.a) * t) <= cap.radius;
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
            if (mover != trigger && mover->isMover() && !mover->isTrigger && isArmed(mover) &&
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
