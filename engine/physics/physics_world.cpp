#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded.h"

namespace engine {

namespace {

// The object of the body a collider moves with, when that is another object.
GameObject* bodyObjectOf(const PhysicsShape& shape) {
    const Rigidbody* body = shape.body != nullptr ? shape.body->component : shape.owner;
    if (body == nullptr || !body->isActiveAndEnabled() || &body->gameObject() == &shape.collider->gameObject())
        return nullptr;
    return &body->gameObject();
}

glm::vec3 velocityOf(const PhysicsShape& shape) {
    return shape.body != nullptr ? shape.body->velocityBeforeStep : glm::vec3(0.0f);
}

bool moves(const PhysicsShape& shape) { return shape.kind == ShapeKind::Controller || shape.body != nullptr; }

bool triggerMoves(const PhysicsShape& trigger) {
    return trigger.owner != nullptr && trigger.owner->isActiveAndEnabled();
}

bool carried(const PhysicsShape& shape) { return shape.trigger && shape.inWorld && triggerMoves(shape); }

// Tells the enabled components of the collider's object, then those of its
// body's object.
template <class Call>
void tell(const PhysicsShape& self, Call&& call) {
    const auto tellObject = [&](GameObject& object) {
        // By index: a callback may add components to the object.
        const auto& components = object.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (c.isActiveAndEnabled()) guardedCall(c, call);
        }
    };
    tellObject(self.collider->gameObject());
    if (GameObject* body = bodyObjectOf(self)) tellObject(*body);
}

template <class Call>
void tellBoth(Collider& trigger, Collider& other, Call&& call) {
    tell(*trigger.physicsShape(), [&](Component& c) { call(c, other); });
    tell(*other.physicsShape(), [&](Component& c) { call(c, trigger); });
}

}  // namespace

PhysicsWorld::PhysicsWorld() : space_(std::make_unique<PhysicsSpace>(collisionMatrix)) {
    // Room for a busy step, so that the first pairs and touches of a level
    // allocate nothing mid-game.
    constexpr std::size_t kRoom = 64;
    for (auto* pairs : {&inside_, &current_}) pairs->reserve(kRoom);
    for (auto* touches : {&touching_, &touchingBefore_}) touches->reserve(kRoom);
    contacts_.reserve(kRoom);
    entries_.reserve(kRoom);
    near_.reserve(kRoom);
    searchers_.reserve(kRoom);
    keepers_.reserve(kRoom);
    found_.reserve(kRoom);
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) { collider.shape_ = space_->add(collider, collider.sequence_); }

void PhysicsWorld::remove(Collider& collider) {
    if (collider.shape_) space_->remove(*collider.shape_);
}

void PhysicsWorld::add(Rigidbody& body) { space_->add(*body.body_, body.sequence_); }

void PhysicsWorld::remove(Rigidbody& body) { space_->remove(*body.body_); }

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           QueryTriggers triggers) const {
    space_->sync();
    const bool hitTriggers =
        triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    RayResult result;
    if (!space_->raycast(origin, direction, maxDistance, mask, hitTriggers, result)) return false;
    hit.collider = result.shape->collider;
    hit.point = result.point;
    hit.normal = result.normal;
    hit.distance = result.distance;
    return true;
}

void PhysicsWorld::step(double seconds) {
    ++steps_;
    space_->sync();
    space_->simulate(static_cast<float>(seconds));
    space_->syncFollowers();
    space_->collectContacts(contacts_);
    findTriggerPairs();
    reportTriggers();
    reportCollisions();
}

bool PhysicsWorld::isArmed(const Collider* collider) { return collider != nullptr && collider->isActiveAndEnabled(); }

// A trigger meets solid colliders that move (a body's, a character's), or,
// when it moves with a body itself, any solid collider; never its own body's.
// Candidates come from the broadphase around whatever moves; the pairs are
// reported by registration, trigger first.
void PhysicsWorld::findTriggerPairs() {
    found_.clear();
    searchers_.clear();
    keepers_.clear();
    // Every trigger's switch is set before any search reads it.
    for (PhysicsShape* shape : space_->shapes()) {
        if (!shape->trigger) {
            if (shape->placed() && moves(*shape)) searchers_.push_back(shape);
            continue;
        }
        shape->searching = false;
        if (!carried(*shape)) continue;
        shape->searching = !keepsPartners(*shape);
        (shape->searching ? searchers_ : keepers_).push_back(shape);
    }
    for (PhysicsShape* shape : searchers_) addPairsNear(*shape);
    for (const PhysicsShape* keeper : keepers_)
        for (const PhysicsShape* partner : keeper->standingPartners) found_.emplace_back(keeper, partner);
    space_->settleOverlaps();
    std::sort(found_.begin(), found_.end(), [](const auto& x, const auto& y) {
        return x.first->sequence != y.first->sequence ? x.first->sequence < y.first->sequence
                                                      : x.second->sequence < y.second->sequence;
    });
    current_.clear();
    for (const auto& [trigger, other] : found_)
        current_.push_back({trigger->collider, other->collider, trigger->collider->armCount(),
                            other->collider->armCount(), trigger->sequence, other->sequence});
}

// What moves searches around itself: a solid mover, and a carried volume
// unless it and the level geometry stand as at its last search. Then it keeps
// its pairs with that geometry, and the movers find it.
bool PhysicsWorld::keepsPartners(const PhysicsShape& trigger) const {
    return trigger.searchedPlacement == trigger.placement && trigger.searchedSolids == space_->solidsPlacement();
}

// A searching trigger finds all its pairs; a solid mover finds those with the
// triggers that do not search, so that no pair is found twice.
void PhysicsWorld::addPairsNear(PhysicsShape& shape) {
    space_->shapesNear(shape, near_);
    if (shape.trigger) {
        shape.standingPartners.clear();
        shape.searchedPlacement = shape.placement;
        shape.searchedSolids = space_->solidsPlacement();
    }
    for (const PhysicsShape* near : near_) {
        if (shape.trigger) {
            if (!meets(shape, *near)) continue;
            found_.emplace_back(&shape, near);
            if (!moves(*near)) shape.standingPartners.push_back(near);
        } else if (near->trigger && !near->searching && meets(*near, shape)) {
            found_.emplace_back(near, &shape);
        }
    }
}

bool PhysicsWorld::meets(const PhysicsShape& trigger, const PhysicsShape& other) const {
    if (other.trigger || !other.placed()) return false;
    if (other.body != nullptr && other.body->component == trigger.owner) return false;
    return collisionMatrix.collides(trigger.layer, other.layer) && space_->overlapping(trigger, other);
}

// Both lists of pairs are in registration order, and so are the pairs looked
// up in one of them: each look-up goes on from where the last one stopped.
const PhysicsWorld::Pair* PhysicsWorld::findFrom(const std::vector<Pair>& pairs, std::size_t& from, const Pair& pair) {
    while (from < pairs.size() && pairs[from].key() < pair.key()) ++from;
    return from < pairs.size() && pairs[from].key() == pair.key() ? &pairs[from] : nullptr;
}

// A collider switched off and on again since the last step enters anew.
bool PhysicsWorld::wasInside(const Pair* before, const Pair& pair) {
    return before != nullptr && before->triggerArm == pair.triggerArm && before->otherArm == pair.otherArm;
}

void PhysicsWorld::reportTriggers() {
    // A pair whose collider was switched off or destroyed leaves without an exit.
    std::size_t at = 0;
    for (const Pair& p : inside_) {
        Collider* trigger = p.trigger.get();
        Collider* other = p.other.get();
        if (!isArmed(trigger) || !isArmed(other) || trigger->armCount() != p.triggerArm ||
            other->armCount() != p.otherArm)
            continue;
        if (findFrom(current_, at, p) == nullptr)
            tellBoth(*trigger, *other, [](Component& c, Collider& o) { c.onTriggerExit(o); });
    }
    at = 0;
    for (const Pair& p : current_) {
        Collider* trigger = p.trigger.get();
        Collider* other = p.other.get();
        if (!isArmed(trigger) || !isArmed(other)) continue;
        if (wasInside(findFrom(inside_, at, p), p))
            tellBoth(*trigger, *other, [](Component& c, Collider& o) { c.onTriggerStay(o); });
        else
            tellBoth(*trigger, *other, [](Component& c, Collider& o) { c.onTriggerEnter(o); });
    }
    inside_.swap(current_);
}

// onCollision once per pair, in the step where it starts touching.
void PhysicsWorld::reportCollisions() {
    touching_.clear();
    entries_.clear();
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Touch touch{contacts_[i].a->sequence, contacts_[i].b->sequence};
        touching_.push_back(touch);
        if (!std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), touch)) entries_.push_back(i);
    }
    touchingBefore_.swap(touching_);
    for (const std::size_t i : entries_) {
        const Contact& contact = contacts_[i];
        const glm::vec3 va = velocityOf(*contact.a);
        const glm::vec3 vb = velocityOf(*contact.b);
        const Collision toA{contact.b->collider, contact.point, contact.normal, vb - va};
        const Collision toB{contact.a->collider, contact.point, -contact.normal, va - vb};
        tell(*contact.a, [&](Component& c) { c.onCollision(toA); });
        tell(*contact.b, [&](Component& c) { c.onCollision(toB); });
    }
}

}  // namespace engine
