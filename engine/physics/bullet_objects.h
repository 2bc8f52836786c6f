#pragma once

// Engine side only: the Bullet objects behind colliders and bodies. Included
// by the physics sources, never by a public header, so that Bullet's headers
// stay out of the rest of the program.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct PhysicsBody;

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Position, rotation and scale composed along a chain of transforms (shear,
// which non-uniform scales under rotations would make, is ignored).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::vec3 apply(glm::vec3 local) const { return position + rotation * (scale * local); }
    bool operator==(const Pose&) const = default;
};

// The pose of `t` in the space of `ancestor`, or in the world when it is null.
Pose poseIn(const Transform& t, const Transform* ancestor = nullptr);

// Shapes resized in place: a crouch or a tweened size allocates nothing.
void resizeBox(btBoxShape& box, const btVector3& halfExtents);
// Upright along y; its whole radius is its margin, as Bullet builds it.
void resizeCapsule(btCapsuleShape& capsule, btScalar radius, btScalar halfHeight);

enum class ShapeKind : std::uint8_t { None, Box, Sphere, Capsule, Mesh, Controller };

// What a btCollisionObject's user index says its user pointer is.
enum ObjectTag : int { kShapeObject = 1, kBodyObject = 2 };

struct MeshGeometry {
    std::vector<btScalar> vertices;  // x, y, z per vertex, scaled
    std::vector<int> indices;        // wound for Bullet's front faces
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::size_t sourceVertices = 0;
    std::size_t sourceIndices = 0;
    glm::vec3 scale{0.0f};
};

// The Bullet side of one collider: its shape and, when it stands alone (no
// body of its own or above it), its collision object.
struct PhysicsShape {
    PhysicsShape(Collider& owner, ShapeKind shapeKind, std::uint64_t order);
    ~PhysicsShape();

    btCollisionShape* shape() const;
    bool placed() const { return inWorld || body != nullptr; }

    Collider* collider;
    ShapeKind kind;
    std::uint64_t sequence;  // registration order: the order of every report

    std::unique_ptr<btCollisionShape> primitive;
    MeshGeometry mesh;
    // What the primitive was sized from: the collider's own sizes (a box's
    // size, or radius and height) and its world scale.
    glm::vec3 sizes{-1.0f};
    glm::vec3 scale{0.0f};
    std::uint64_t geometryStamp = 0;  // new, and unique, whenever the primitive is resized or rebuilt

    btCollisionObject object;     // used when standing alone
    bool inWorld = false;         // standing alone in the world
    std::uint64_t placement = 0;  // new whenever the object is placed, moved, resized or taken out
    PhysicsBody* body = nullptr;  // or a child of this body's compound
    int child = -1;

    // As placed, so that a change is seen and the pairs are filtered anew.
    bool trigger = false;
    int layer = 0;

    // The body at or above the object, cached with the chain it was found on.
    Rigidbody* owner = nullptr;
    std::vector<const Transform*> chain;
    unsigned ownerGeneration = ~0u;

    // The world pose as of the transform stamp it was read at: while nothing
    // on the chain changes, neither does it, nor the owner.
    Pose world;
    std::uint64_t worldStamp = 0;

    // The inputs of the current pose, to skip the work when nothing moved.
    Pose pose;
    glm::vec3 center{0.0f};
    glm::vec3 bodyScale{0.0f};
    glm::vec3 bodyCenterOfMass{0.0f};
    bool poseValid = false;

    // A character's: its latest Move ended on walkable ground, which lets the
    // next one climb steps.
    bool standing = false;

    // A volume carried by a body: the solids standing alone that it met at
    // its latest search, good while neither it nor any of them changed since.
    std::vector<const PhysicsShape*> standingPartners;
    std::uint64_t searchedPlacement = 0;
    std::uint64_t searchedSolids = 0;
    bool searching = false;  // looks for its pairs around itself in this step
};

// The Bullet side of one Rigidbody: a compound of the solid colliders on its
// object and beneath it, shifted so that its origin is the centre of mass.
struct PhysicsBody {
    explicit PhysicsBody(Rigidbody& owner);
    ~PhysicsBody();

    Rigidbody* component;
    std::uint64_t sequence = 0;
    btCompoundShape compound{false};
    btRigidBody body;
    std::vector<PhysicsShape*> members;  // parallel to the compound's children

    bool inWorld = false;
    bool kinematicInWorld = false;
    bool compoundChanged = true;
    bool refilter = false;
    LayerMask layers = 0;        // of its members
    LayerMask collidesWith = 0;  // what those layers collide with
    float massAsSet = -1.0f;
    bool gravityAsSet = false;
    Pose lastPose;  // as read back after the latest write, to see a teleport
    Pose world;     // the transform's, as of its stamp
    std::uint64_t worldStamp = 0;
    glm::vec3 centerOfMassAsSet{0.0f};
    bool posed = false;

    // Added during a step, acting over the next simulation step only.
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 angularAcceleration{0.0f};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 velocityBeforeStep{0.0f};
};

}  // namespace engine
