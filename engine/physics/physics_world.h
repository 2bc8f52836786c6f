/*
 * Declares a world that holds registered colliders and bodies, advances them in steps, and answers
 * raycasts and character moves against the same space. Trigger contacts are tracked as pairs and
 * solid contacts as touches, each with one list for now and one for before, so that a change
 * between steps can be told from a lasting contact. The remaining vectors are working lists kept
 * as members.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class CharacterController;
class PhysicsSpace;
struct PhysicsShape;
struct Contact;

// The physics world of one engine: stepped at a fixed 0.02 s by the frame loop.
class PhysicsWorld {
public:
    PhysicsWorld();
    // Defined where PhysicsSpace and Contact are complete types, since destroying the unique_ptr
    // and the vector of them needs that.
    ~PhysicsWorld();

    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    void step(double seconds);
    int stepCount() const { return steps_; }

    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                 QueryTriggers triggers) const;
    std::uint32_t move(CharacterController& controller, glm::vec3 motion);

    bool queriesHitTriggers = true;
    CollisionMatrix collisionMatrix;

private:
    struct Pair {
        Handle<Collider> trigger;
        Handle<Collider> other;
        int triggerArm;
        int otherArm;
        std::uint64_t triggerSequence;
        std::uint64_t otherSequence;

        // Compares by trigger first, then by the other collider: {3, 9} comes before {4, 1}.
        std::pair<std::uint64_t, std::uint64_t> key() const { return {triggerSequence, otherSequence}; }
    };
    struct Touch {
        std::uint64_t a;
        std::uint64_t b;
        // Compares a, then b, so the order of the two fields is part of the ordering. It also
        // supplies ==.
        auto operator<=>(const Touch&) const = default;
    };

    static bool isArmed(const Collider* collider);
    void findTriggerPairs();
    bool keepsPartners(const PhysicsShape& trigger) const;
    void addPairsNear(PhysicsShape& shape);
    bool meets(const PhysicsShape& trigger, const PhysicsShape& other) const;
    void reportTriggers();
    void reportCollisions();
    // The position is a mutable reference, so one call can leave it for the next to go on from.
    static const Pair* findFrom(const std::vector<Pair>& pairs, std::size_t& from, const Pair& pair);
    static bool wasInside(const Pair* before, const Pair& pair);

    std::unique_ptr<PhysicsSpace> space_;
    std::vector<Pair> inside_;
    std::vector<Pair> current_;
    // Plain pointers that own nothing: they are good only while the shapes exist.
    std::vector<const PhysicsShape*> near_;
    std::vector<PhysicsShape*> searchers_;  // what looks for pairs around itself in this step
    std::vector<PhysicsShape*> keepers_;    // carried volumes that keep their pairs with level geometry
    std::vector<std::pair<const PhysicsShape*, const PhysicsShape*>> found_;  // trigger, other
    std::vector<Contact> contacts_;
    std::vector<Touch> touching_;
    std::vector<Touch> touchingBefore_;
    std::vector<std::size_t> entries_;
    int steps_ = 0;
};

}  // namespace engine
