#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class Collider;

// Until the rigid-body simulation stands, the world reports trigger entry,
// stay and exit from overlap tests of trigger volumes against movers.
class PhysicsWorld {
public:
    void add(Collider& collider);
    void remove(Collider& collider);
    void step(double seconds);

    bool overlaps(const Collider& trigger, const Collider& mover) const;
    int stepCount() const { return steps_; }

private:
    struct Pair {
        Handle<Collider> trigger;
        Handle<Collider> mover;
        int triggerArm;
        int moverArm;
    };

    static bool isArmed(const Collider* collider);
    bool wasInside(const Pair& pair) const;

    std::vector<Collider*> colliders_;
    std::vector<Pair> inside_;
    std::vector<Pair> current_;
    int steps_ = 0;
};

}  // namespace engine
