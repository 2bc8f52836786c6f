#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;
class Rigidbody;
struct PhysicsShape;

struct Collision {
    Collider* collider = nullptr;  // the other collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};    // the other's velocity less this one's, before the impact
};

// A volume of the physics world. Its on/off switch is the component's enabled
// switch; a switched-off collider blocks nothing, is hit by no ray and
// reports no trigger contact. A trigger reports entry, stay and exit of
// bodies and character controllers instead of blocking them. Its layer is
// its object's layer; a collider without a body of its own under an object
// with a Rigidbody belongs to that body and moves with it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};

    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;
    int layer() const;
    // The body this collider belongs to: its own object's or the nearest ancestor's.
    Rigidbody* attachedRigidbody() const;

    // Counts the times the collider was armed (enabled on an active object).
    int armCount() const { return armCount_; }

    // Engine side: the physics world's handle to this collider.
    PhysicsShape* physicsShape() const { return shape_.get(); }

protected:
    void attachToWorld() override;
    void detachFromWorld() override;
    void whenEnabled() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<PhysicsShape> shape_;
    int armCount_ = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

// Upright along the object's y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
};

// Static level geometry from triangles in the object's local space; only
// their front faces (counter-clockwise seen from outside) are hit by rays.
// Seen from above, x runs right and z up the screen: the floor triangle
// (0,0,0), (1,0,0), (1,0,1) faces up. Read when first used, and again when the
// number of vertices or indices or the object's scale changes.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

enum CollisionFlags : std::uint32_t {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

// The player's upright capsule, moved only by Move. It applies no gravity of
// its own. Switched off it moves nothing and is invisible to rays and triggers.
// The transform is the truth: a direct write to it is honoured by the next Move.
class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
    float skinWidth = 0.01f;

    // Sweeps the capsule by `motion` at once: slides along walls, climbs
    // steps up to stepOffset, and writes the result to the transform.
    std::uint32_t Move(glm::vec3 motion);
    // True exactly when the latest Move was blocked below.
    bool isGrounded() const { return grounded_; }
    std::uint32_t collisionFlags() const { return flags_; }
    // The motion that the latest Move achieved, per second of the frame.
    glm::vec3 velocity() const { return velocity_; }

private:
    bool grounded_ = false;
    std::uint32_t flags_ = CollisionNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
