#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

// The physics world of one engine: stepped at a fixed 0.02 s by the frame loop.
class PhysicsWorld {
public:
    PhysicsWorld();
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
        Handle<Collider> mover;
        int triggerArm;
        int moverArm;
    };

    static bool isArmed(const Collider* collider);
    static bool isMover(const Collider& collider);
    bool overlaps(const Collider& trigger, const Collider& mover) const;
    bool wasInside(const Pair& pair) const;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> inside_;
    std::vector<Pair> current_;
    int steps_ = 0;
};

}  // namespace engine
