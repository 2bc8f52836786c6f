#pragma once

// Engine side only: the Bullet world behind PhysicsWorld. It mirrors the
// colliders and bodies from their transforms, steps the simulation and answers
// the queries (rays, the character's sweeps and overlaps, trigger overlaps).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/bullet_objects.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Rigidbody;

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};  // from the surface towards the swept shape
    glm::vec3 point{0.0f};
};

struct Penetration {
    bool found = false;
    float depth = 0.0f;
    glm::vec3 normal{0.0f};  // the way out, from the other shape towards ours
};

// The solid shapes a character's sweeps meet: all but its own and triggers,
// on layers the matrix lets its layer collide with.
struct SweepFilter {
    const PhysicsShape* self;
    int layer;
};

struct RayResult {
    PhysicsShape* shape = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// One touching pair of colliders after a step, `a` registered before `b`.
struct Contact {
    PhysicsShape* a;
    PhysicsShape* b;
    glm::vec3 point;
    glm::vec3 normal;  // from b towards a
};

class PhysicsSpace {
public:
    explicit PhysicsSpace(const CollisionMatrix& matrix);
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    std::unique_ptr<PhysicsShape> add(Collider& collider, std::uint64_t sequence);
    void remove(PhysicsShape& shape);
    void add(PhysicsBody& body, std::uint64_t sequence);
    void remove(PhysicsBody& body);

    // Mirrors every collider and body from its transform and switches.
    void sync();
    // Mirrors one collider (the character after its Move).
    void syncShape(PhysicsShape& shape);
    // What a character's Move needs between steps: its own collider whole, and
    // whatever was moved since; switches and sizes of others wait for the step.
    void syncMoved(PhysicsShape& self);
    // Re-mirrors the colliders that hang beneath a body after the bodies moved.
    void syncFollowers();

    // Forces, damping and pending moves, one Bullet step, poses written back.
    void simulate(float seconds);
    // The touching pairs of the latest step, sorted by registration.
    void collectContacts(std::vector<Contact>& out);

    const std::vector<PhysicsShape*>& shapes() const { return shapes_; }
    // The latest placement of a solid standing alone (level geometry placed,
    // moved, resized or taken out).
    std::uint64_t solidsPlacement() const { return solidsPlacement_; }
    // Yes or no, without the penetration depth. The answer is kept for a pair
    // while neither shape moves or resizes: most trigger pairs stand still.
    bool overlapping(const PhysicsShape& a, const PhysicsShape& b);
    // Forgets the pairs not asked about since the last call; once per step.
    void settleOverlaps();
    // The other shapes whose boxes in the broadphase meet this placed shape's box.
    void shapesNear(const PhysicsShape& shape, std::vector<const PhysicsShape*>& out) const;
    btTransform worldTransform(const PhysicsShape& shape) const;
    bool wantsContact(const btCollisionObject& a, const btCollisionObject& b) const;
    bool childrenCollide(const btCollisionShape& a, const btCollisionShape& b) const;

    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RayResult& result) const;
    SweepHit sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to, const SweepFilter& filter) const;
    // A ray against what the sweeps meet, both faces of meshes included.
    SweepHit probe(glm::vec3 from, glm::vec3 to, const SweepFilter& filter) const;
    Penetration deepestPenetration(const btConvexShape& shape, glm::vec3 centre, const SweepFilter& filter) const;

private:
    struct KeptOverlap {
        std::uint64_t a;  // the shapes' sequences
        std::uint64_t b;
        btTransform poseA;
        btTransform poseB;
        std::uint64_t geometryA;
        std::uint64_t geometryB;
        bool yes;
        bool asked;

        std::pair<std::uint64_t, std::uint64_t> key() const { return {a, b}; }
    };

    bool overlapping(const PhysicsShape& a, const btTransform& pa, const PhysicsShape& b, const btTransform& pb) const;

    struct Side {
        bool solid;
        bool dynamic;
        LayerMask layers;
        LayerMask collidesWith;
    };

    Side sideOf(const btCollisionObject& object) const;
    LayerMask collidesWith(LayerMask layers) const;

    void syncBody(PhysicsBody& body);
    void finishBody(PhysicsBody& body);
    void addBodyToWorld(PhysicsBody& body, bool kinematic);
    void removeBodyFromWorld(PhysicsBody& body);
    void placeBody(PhysicsBody& body, const Pose& pose, glm::vec3 centerOfMass);
    void updateMass(PhysicsBody& body);
    void prepareForStep(PhysicsBody& body, float seconds);
    void writeBack(PhysicsBody& body);
    void rest(PhysicsBody& body);
    static void clearStepInputs(PhysicsBody& body);
    static bool supports(const PhysicsShape& shape);
    void wakeBodies();

    bool standsAsPlaced(const PhysicsShape& shape) const;
    void refreshOwner(PhysicsShape& shape);
    static glm::vec3 sizesOf(const PhysicsShape& shape);
    bool updateGeometry(PhysicsShape& shape, glm::vec3 worldScale, bool& rebuilt);
    bool updateMesh(PhysicsShape& shape, glm::vec3 worldScale, bool& rebuilt);
    void placeAlone(PhysicsShape& shape, const btTransform& pose);
    void placeInBody(PhysicsShape& shape, PhysicsBody& body, const btTransform& local);
    void unplace(PhysicsShape& shape);
    void stampPlacement(PhysicsShape& shape);
    void updateAabb(btCollisionObject& object);

    const CollisionMatrix& matrix_;
    CollisionMatrix matrixAsSet_;
    bool refilterAll_ = false;
    bool wakeBodies_ = false;
    unsigned generation_ = 0;
    std::uint64_t geometryStamps_ = 0;
    std::uint64_t placements_ = 0;
    std::uint64_t solidsPlacement_ = 0;

    std::vector<KeptOverlap> kept_;   // sorted by (a, b)
    std::vector<KeptOverlap> fresh_;  // decided since the last settle

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<PhysicsShape*> shapes_;  // registration order
    std::vector<PhysicsBody*> bodies_;   // registration order
};

}  // namespace engine
