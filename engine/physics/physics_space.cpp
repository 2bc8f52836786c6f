#include "engine/physics/physics_space.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// ---------------------------------------------------------------- shapes

Pose poseIn(const Transform& t, const Transform* ancestor) {
    if (&t == ancestor) return {};
    Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* up = t.parent(); up != nullptr && up != ancestor; up = up->parent()) {
        pose.position = up->localPosition() + up->localRotation() * (up->localScale() * pose.position);
        pose.rotation = up->localRotation() * pose.rotation;
        pose.scale = up->localScale() * pose.scale;
    }
    return pose;
}

void resizeBox(btBoxShape& box, const btVector3& halfExtents) {
    // Bullet's own rule: the margin shrinks for thin boxes and stays inside the box.
    const btScalar margin = btMin(btScalar(CONVEX_DISTANCE_MARGIN), btScalar(0.1) * halfExtents[halfExtents.minAxis()]);
    box.setMargin(margin);
    box.setImplicitShapeDimensions(halfExtents - btVector3(margin, margin, margin));
}

void resizeCapsule(btCapsuleShape& capsule, btScalar radius, btScalar halfHeight) {
    capsule.setImplicitShapeDimensions(btVector3(radius, halfHeight, radius));
    // The capsule's own setMargin ignores the call: its margin is its radius.
    capsule.btConvexInternalShape::setMargin(radius);
}

namespace {

ShapeKind kindOf(const Collider& collider) {
    if (dynamic_cast<const CharacterController*>(&collider)) return ShapeKind::Controller;
    if (dynamic_cast<const BoxCollider*>(&collider)) return ShapeKind::Box;
    if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeKind::Capsule;
    if (dynamic_cast<const MeshCollider*>(&collider)) return ShapeKind::Mesh;
    return ShapeKind::None;
}

std::unique_ptr<btCollisionShape> makePrimitive(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(0.5f);
        case ShapeKind::Capsule:
        case ShapeKind::Controller: return std::make_unique<btCapsuleShape>(0.5f, 1.0f);
        default: return nullptr;
    }
}

btRigidBody::btRigidBodyConstructionInfo bodyInfo(btCompoundShape& compound) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &compound, btVector3(0.1f, 0.1f, 0.1f));
    info.m_linearDamping = 0.0f;  // damping is ours, by the engine's formula
    info.m_angularDamping = 0.0f;
    return info;
}

}  // namespace

PhysicsShape::PhysicsShape(Collider& owner, ShapeKind shapeKind, std::uint64_t order)
    : collider(&owner), kind(shapeKind), sequence(order), primitive(makePrimitive(shapeKind)) {
    if (primitive) primitive->setUserPointer(this);
    object.setUserPointer(this);
    object.setUserIndex(kShapeObject);
}

PhysicsShape::~PhysicsShape() = default;

btCollisionShape* PhysicsShape::shape() const { return kind == ShapeKind::Mesh ? mesh.shape.get() : primitive.get(); }

PhysicsBody::PhysicsBody(Rigidbody& owner) : component(&owner), body(bodyInfo(compound)) {
    body.setUserPointer(this);
    body.setUserIndex(kBodyObject);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A body at rest sleeps (Bullet's defaults would stop slow drifts too).
    body.setSleepingThresholds(0.05f, 0.05f);
}

PhysicsBody::~PhysicsBody() = default;

// ---------------------------------------------------------------- queries: helpers

namespace {

struct Separation {
    bool valid = false;
    btScalar distance = BT_LARGE_FLOAT;  // negative when overlapping
    btVector3 normal{0.0f, 0.0f, 0.0f};  // on b, from b towards a
};

Separation separation(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector output;
    gjk.getClosestPoints(input, output, nullptr);
    return {output.m_hasResult, output.m_distance, output.m_normalOnBInWorld};
}

// The nearest triangle of a mesh to a convex shape, both in the mesh's space.
class TriangleSeparation : public btTriangleCallback {
public:
    TriangleSeparation(const btConvexShape& convex, const btTransform& convexInMesh)
        : convex_(convex), convexInMesh_(convexInMesh) {}

    void processTriangle(btVector3* corners, int, int) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0.0f);
        const Separation s = separation(convex_, convexInMesh_, triangle, btTransform::getIdentity());
        if (s.valid && s.distance < best.distance) best = s;
    }

    Separation best;

private:
    const btConvexShape& convex_;
    const btTransform& convexInMesh_;
};

Separation meshSeparation(const btConvexShape& convex, const btTransform& convexPose, const btConcaveShape& mesh,
                          const btTransform& meshPose) {
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 low;
    btVector3 high;
    convex.getAabb(inMesh, low, high);
    TriangleSeparation nearest(convex, inMesh);
    mesh.processAllTriangles(&nearest, low, high);
    Separation s = nearest.best;
    s.normal = meshPose.getBasis() * s.normal;
    return s;
}

// Separation of a convex shape from any shape; meshes count by their triangles.
Separation separationFrom(const btConvexShape& convex, const btTransform& convexPose, const btCollisionShape& other,
                          const btTransform& otherPose) {
    if (other.isConvex()) return separation(convex, convexPose, static_cast<const btConvexShape&>(other), otherPose);
    if (other.isConcave())
        return meshSeparation(convex, convexPose, static_cast<const btConcaveShape&>(other), otherPose);
    return {};
}

bool contains(const PhysicsShape& shape, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    switch (shape.kind) {
        case ShapeKind::Box: {
            const btVector3 half = static_cast<const btBoxShape&>(*shape.primitive).getHalfExtentsWithMargin();
            return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z();
        }
        case ShapeKind::Sphere: {
            const btScalar r = static_cast<const btSphereShape&>(*shape.primitive).getRadius();
            return local.length2() <= r * r;
        }
        case ShapeKind::Capsule:
        case ShapeKind::Controller: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*shape.primitive);
            const btScalar half = capsule.getHalfHeight();
            const btVector3 axis(0.0f, btClamped(local.y(), -half, half), 0.0f);
            return (local - axis).length2() <= capsule.getRadius() * capsule.getRadius();
        }
        default: return false;
    }
}

void prepareRay(btBroadphaseRayCallback& callback, const btVector3& from, const btVector3& to) {
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    direction /= length;
    for (int i = 0; i < 3; ++i) {
        callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
    }
    callback.m_lambda_max = length;
}

// Calls visit(shape, pose) for each collider behind a collision object: one
// standing alone, or every member of a body's compound.
template <class Visit>
void forEachShape(const btCollisionObject& object, Visit&& visit) {
    if (object.getUserIndex() == kShapeObject) {
        auto& shape = *static_cast<PhysicsShape*>(object.getUserPointer());
        visit(shape, object.getWorldTransform());
        return;
    }
    if (object.getUserIndex() != kBodyObject) return;
    const auto& body = *static_cast<PhysicsBody*>(object.getUserPointer());
    for (PhysicsShape* member : body.members)
        visit(*member, object.getWorldTransform() * body.compound.getChildTransform(member->child));
}

bool passes(const PhysicsShape& shape, const SweepFilter& filter, const CollisionMatrix& matrix) {
    return &shape != filter.self && !shape.trigger && matrix.collides(filter.layer, shape.layer);
}

// The nearest hit of a ray among the shapes that `accept` lets through; a
// shape that contains the ray's origin is passed over.
template <class Accept>
class RayQuery : public btBroadphaseRayCallback {
public:
    struct Result : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = current;
            normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
        PhysicsShape* current = nullptr;
        PhysicsShape* best = nullptr;
        btMatrix3x3 basis;
        btVector3 normal;
    };

    RayQuery(const btVector3& from, const btVector3& to, unsigned flags, Accept accept)
        : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to), accept_(accept) {
        prepareRay(*this, from, to);
        result.m_flags = flags;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](PhysicsShape& shape, const btTransform& pose) {
            if (!accept_(shape) || contains(shape, pose, from_.getOrigin())) return;
            result.current = &shape;
            result.basis = pose.getBasis();
            btCollisionWorld::rayTestSingle(from_, to_, object, shape.shape(), pose, result);
        });
        return true;
    }

    Result result;

private:
    btTransform from_;
    btTransform to_;
    Accept accept_;
};

class SweepQuery : public btBroadphaseRayCallback {
public:
    struct Result : btCollisionWorld::ConvexResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            hit = true;
            normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
            point = r.m_hitPointLocal;
            return r.m_hitFraction;
        }
        bool hit = false;
        btMatrix3x3 basis;
        btVector3 normal;
        btVector3 point;
    };

    SweepQuery(const btConvexShape& shape, const btVector3& from, const btVector3& to, const SweepFilter& filter,
               const CollisionMatrix& matrix)
        : shape_(shape), from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to),
          filter_(filter), matrix_(matrix) {
        prepareRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](PhysicsShape& shape, const btTransform& pose) {
            if (!passes(shape, filter_, matrix_)) return;
            result.basis = pose.getBasis();
            btCollisionWorld::objectQuerySingle(&shape_, from_, to_, object, shape.shape(), pose, result, 0.0f);
        });
        return true;
    }

    Result result;

private:
    const btConvexShape& shape_;
    btTransform from_;
    btTransform to_;
    const SweepFilter& filter_;
    const CollisionMatrix& matrix_;
};

class PenetrationQuery : public btBroadphaseAabbCallback {
public:
    PenetrationQuery(const btConvexShape& shape, const btTransform& pose, const SweepFilter& filter,
                     const CollisionMatrix& matrix)
        : shape_(shape), pose_(pose), filter_(filter), matrix_(matrix) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](const PhysicsShape& shape, const btTransform& pose) {
            if (!passes(shape, filter_, matrix_)) return;
            const Separation s = separationFrom(shape_, pose_, *shape.shape(), pose);
            if (s.valid && s.distance < 0.0f && -s.distance > deepest.depth)
                deepest = {true, -s.distance, toGlm(s.normal)};
        });
        return true;
    }

    Penetration deepest;

private:
    const btConvexShape& shape_;
    const btTransform& pose_;
    const SweepFilter& filter_;
    const CollisionMatrix& matrix_;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsSpace& space) : space_(space) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return space_.wantsContact(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                   *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsSpace& space_;
};

// Bullet asks about the children of compounds through globals; one engine,
// and so one space, exists at a time.
const PhysicsSpace* childFilterSpace = nullptr;

bool childPairFilter(const btCollisionShape* a, const btCollisionShape* b) {
    return childFilterSpace == nullptr || childFilterSpace->childrenCollide(*a, *b);
}

btDefaultCollisionConstructionInfo poolSizes() {
    // A small level: Bullet's default pools of 4096 are far more than it needs.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

constexpr float kMinimumExtent = 1e-4f;

}  // namespace

// ---------------------------------------------------------------- world

PhysicsSpace::PhysicsSpace(const CollisionMatrix& matrix)
    : matrix_(matrix),
      matrixAsSet_(matrix),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    world_->setGravity(toBt(Physics::gravity()));
    // Only what moved gets a new box: the rest is updated by the sync.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    childFilterSpace = this;
    gCompoundChildShapePairCallback = childPairFilter;
    gCompoundCompoundChildShapePairCallback = childPairFilter;
}

PhysicsSpace::~PhysicsSpace() {
    for (PhysicsShape* shape : shapes_) unplace(*shape);
    for (PhysicsBody* body : bodies_) removeBodyFromWorld(*body);
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    childFilterSpace = nullptr;
}

std::unique_ptr<PhysicsShape> PhysicsSpace::add(Collider& collider, std::uint64_t sequence) {
    auto shape = std::make_unique<PhysicsShape>(collider, kindOf(collider), sequence);
    shapes_.push_back(shape.get());
    return shape;
}

void PhysicsSpace::remove(PhysicsShape& shape) {
    unplace(shape);
    std::erase(shapes_, &shape);
}

void PhysicsSpace::add(PhysicsBody& body, std::uint64_t sequence) {
    body.sequence = sequence;
    bodies_.push_back(&body);
    ++generation_;
}

void PhysicsSpace::remove(PhysicsBody& body) {
    while (!body.members.empty()) unplace(*body.members.back());
    removeBodyFromWorld(body);
    for (PhysicsShape* shape : shapes_)
        if (shape->owner == body.component) shape->owner = nullptr;
    std::erase(bodies_, &body);
    ++generation_;
}

LayerMask PhysicsSpace::collidesWith(LayerMask layers) const {
    LayerMask with = 0;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if ((layers & layerBit(layer)) != 0) with |= matrix_.row(layer);
    return with;
}

PhysicsSpace::Side PhysicsSpace::sideOf(const btCollisionObject& object) const {
    if (object.getUserIndex() == kBodyObject) {
        const auto& body = *static_cast<const PhysicsBody*>(object.getUserPointer());
        return {true, !body.kinematicInWorld, body.layers, body.collidesWith};
    }
    const auto& shape = *static_cast<const PhysicsShape*>(object.getUserPointer());
    return {!shape.trigger, false, layerBit(shape.layer), matrix_.row(shape.layer)};
}

// Bullet's own contacts are only for bodies that the solver moves: triggers,
// static pairs and the character's own motion are handled by the engine.
bool PhysicsSpace::wantsContact(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side sa = sideOf(a);
    const Side sb = sideOf(b);
    if (!sa.solid || !sb.solid || (!sa.dynamic && !sb.dynamic)) return false;
    return (sa.collidesWith & sb.layers) != 0;
}

bool PhysicsSpace::childrenCollide(const btCollisionShape& a, const btCollisionShape& b) const {
    const auto* sa = static_cast<const PhysicsShape*>(a.getUserPointer());
    const auto* sb = static_cast<const PhysicsShape*>(b.getUserPointer());
    return sa == nullptr || sb == nullptr || matrix_.collides(sa->layer, sb->layer);
}

void PhysicsSpace::updateAabb(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) world_->updateSingleAabb(&object);
}

// ---------------------------------------------------------------- sync

void PhysicsSpace::sync() {
    if (!(matrix_ == matrixAsSet_)) {
        matrixAsSet_ = matrix_;
        refilterAll_ = true;
    }
    for (PhysicsBody* body : bodies_) syncBody(*body);
    for (PhysicsShape* shape : shapes_) syncShape(*shape);
    for (PhysicsBody* body : bodies_) finishBody(*body);
    refilterAll_ = false;
    if (wakeBodies_) wakeBodies();
}

void PhysicsSpace::syncFollowers() {
    for (PhysicsShape* shape : shapes_)
        if (shape->inWorld && shape->owner != nullptr) syncShape(*shape);
}

void PhysicsSpace::refreshOwner(PhysicsShape& shape) {
    // Pointer compares along the chain: a re-parenting or a new body is seen
    // without looking through every ancestor's components each time.
    bool same = shape.ownerGeneration == generation_;
    std::size_t depth = 0;
    for (const Transform* t = &shape.collider->transform(); same && t != nullptr; t = t->parent(), ++depth)
        same = depth < shape.chain.size() && shape.chain[depth] == t;
    if (same && depth == shape.chain.size()) return;
    shape.chain.clear();
    for (const Transform* t = &shape.collider->transform(); t != nullptr; t = t->parent()) shape.chain.push_back(t);
    shape.owner = shape.collider->attachedRigidbody();
    shape.ownerGeneration = generation_;
}

glm::vec3 PhysicsSpace::sizesOf(const PhysicsShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: return static_cast<const BoxCollider&>(*shape.collider).size;
        case ShapeKind::Sphere: return {static_cast<const SphereCollider&>(*shape.collider).radius, 0.0f, 0.0f};
        case ShapeKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(*shape.collider);
            return {capsule.radius, capsule.height, 0.0f};
        }
        case ShapeKind::Controller: {
            const auto& controller = static_cast<const CharacterController&>(*shape.collider);
            return {controller.radius, controller.height, 0.0f};
        }
        default: return glm::vec3(0.0f);
    }
}

bool PhysicsSpace::updateGeometry(PhysicsShape& shape, glm::vec3 worldScale, bool& rebuilt) {
    if (shape.kind == ShapeKind::Mesh) return updateMesh(shape, worldScale, rebuilt);
    const glm::vec3 sizes = sizesOf(shape);
    if (sizes == shape.sizes && worldScale == shape.scale) return false;
    shape.sizes = sizes;
    shape.scale = worldScale;
    const glm::vec3 scale = glm::abs(worldScale);
    switch (shape.kind) {
        case ShapeKind::Box:
            resizeBox(static_cast<btBoxShape&>(*shape.primitive),
                      toBt(glm::max(glm::abs(sizes) * scale * 0.5f, glm::vec3(kMinimumExtent))));
            break;
        case ShapeKind::Sphere:
            static_cast<btSphereShape&>(*shape.primitive)
                .setUnscaledRadius(std::max(std::abs(sizes.x) * std::max({scale.x, scale.y, scale.z}), kMinimumExtent));
            break;
        case ShapeKind::Capsule:
        case ShapeKind::Controller: {
            const float r = std::max(std::abs(sizes.x) * std::max(scale.x, scale.z), kMinimumExtent);
            const float half = std::max(std::abs(sizes.y) * scale.y * 0.5f - r, 0.0f);
            resizeCapsule(static_cast<btCapsuleShape&>(*shape.primitive), r, half);
            break;
        }
        default: return false;
    }
    return true;
}

bool PhysicsSpace::updateMesh(PhysicsShape& shape, glm::vec3 worldScale, bool& rebuilt) {
    const auto& source = static_cast<const MeshCollider&>(*shape.collider);
    MeshGeometry& mesh = shape.mesh;
    if (source.vertices.size() == mesh.sourceVertices && source.indices.size() == mesh.sourceIndices &&
        worldScale == mesh.scale)
        return false;
    // The collision object keeps the shape's pointer: take it out first.
    unplace(shape);
    mesh.shape.reset();
    mesh.array.reset();
    mesh.sourceVertices = source.vertices.size();
    mesh.sourceIndices = source.indices.size();
    mesh.scale = worldScale;
    mesh.vertices.clear();
    for (const glm::vec3& v : source.vertices) {
        const glm::vec3 scaled = v * worldScale;
        mesh.vertices.insert(mesh.vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // Our front faces run counter-clockwise seen from outside in a
    // left-handed frame; Bullet's in a right-handed one: swap two corners.
    mesh.indices.clear();
    const std::size_t count = source.vertices.size();
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const std::uint32_t a = source.indices[i];
        const std::uint32_t b = source.indices[i + 1];
        const std::uint32_t c = source.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        mesh.indices.insert(mesh.indices.end(), {int(a), int(c), int(b)});
    }
    rebuilt = true;
    if (mesh.indices.empty()) return true;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(count);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh.array = std::make_unique<btTriangleIndexVertexArray>();
    mesh.array->addIndexedMesh(part, PHY_INTEGER);
    mesh.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.array.get(), true);
    mesh.shape->setUserPointer(&shape);
    return true;
}

void PhysicsSpace::syncShape(PhysicsShape& shape) {
    Collider& collider = *shape.collider;
    if (shape.kind == ShapeKind::None || !collider.isActiveAndEnabled()) {
        unplace(shape);
        return;
    }
    refreshOwner(shape);
    const bool controller = shape.kind == ShapeKind::Controller;
    const bool trigger = !controller && collider.isTrigger;
    PhysicsBody* body = nullptr;
    if (!controller && !trigger && shape.owner != nullptr && shape.owner->isActiveAndEnabled())
        body = shape.owner->physicsBody();

    const Pose world = poseIn(collider.transform());
    bool rebuilt = false;
    const bool resized = updateGeometry(shape, world.scale, rebuilt);
    if (shape.shape() == nullptr) {
        unplace(shape);
        return;
    }
    const int layer = collider.layer();
    if (shape.placed() && (shape.body != body || (body == nullptr && (shape.trigger != trigger || shape.layer != layer)) ||
                           (body == nullptr && refilterAll_)))
        unplace(shape);
    const glm::vec3 center = shape.kind == ShapeKind::Mesh ? glm::vec3(0.0f) : collider.center;

    if (body != nullptr) {
        if (shape.body == body && shape.layer != layer) {
            shape.layer = layer;
            body->refilter = true;
        }
        const Pose relative = poseIn(collider.transform(), &body->component->transform());
        const glm::vec3 bodyScale = body->lastPose.scale;
        const glm::vec3 com = body->centerOfMassAsSet;
        const bool moved = !shape.poseValid || !(relative == shape.pose) || center != shape.center ||
                           bodyScale != shape.bodyScale || com != shape.bodyCenterOfMass;
        if (!moved && shape.body == body) {
            if (resized) body->compoundChanged = true;
            return;
        }
        const btTransform local(toBt(relative.rotation), toBt(bodyScale * relative.apply(center) - bodyScale * com));
        shape.pose = relative;
        shape.center = center;
        shape.bodyScale = bodyScale;
        shape.bodyCenterOfMass = com;
        shape.poseValid = true;
        if (shape.body != body) {
            shape.layer = layer;
            placeInBody(shape, *body, local);
        } else {
            body->compound.updateChildTransform(shape.child, local, false);
            body->compoundChanged = true;
        }
        return;
    }

    const bool moved = !shape.poseValid || !(world == shape.pose) || center != shape.center;
    if (shape.inWorld && !moved && !resized) return;
    shape.pose = world;
    shape.center = center;
    shape.poseValid = true;
    // The character stays upright whatever its object's rotation.
    const btQuaternion rotation = controller ? btQuaternion::getIdentity() : toBt(world.rotation);
    const btTransform pose(rotation, toBt(world.apply(center)));
    if (!shape.inWorld) {
        shape.trigger = trigger;
        shape.layer = layer;
        placeAlone(shape, pose);
        return;
    }
    shape.object.setWorldTransform(pose);
    shape.object.setInterpolationWorldTransform(pose);
    updateAabb(shape.object);
    if (supports(shape)) wakeBodies_ = true;
}

// Level geometry that bodies may rest on: when it moves or goes, they wake.
bool PhysicsSpace::supports(const PhysicsShape& shape) { return shape.kind != ShapeKind::Controller && !shape.trigger; }

void PhysicsSpace::wakeBodies() {
    for (PhysicsBody* body : bodies_)
        if (body->inWorld && !body->kinematicInWorld) body->body.activate(true);
    wakeBodies_ = false;
}

void PhysicsSpace::placeAlone(PhysicsShape& shape, const btTransform& pose) {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (shape.kind == ShapeKind::Controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    shape.object.setCollisionFlags(flags);
    shape.object.setCollisionShape(shape.shape());
    shape.object.setWorldTransform(pose);
    shape.object.setInterpolationWorldTransform(pose);
    world_->addCollisionObject(&shape.object);
    // Asleep, Bullet leaves its box alone each step; the sync moves it.
    shape.object.forceActivationState(ISLAND_SLEEPING);
    shape.inWorld = true;
}

void PhysicsSpace::placeInBody(PhysicsShape& shape, PhysicsBody& body, const btTransform& local) {
    shape.trigger = false;
    shape.body = &body;
    shape.child = int(body.members.size());
    body.compound.addChildShape(local, shape.shape());
    body.members.push_back(&shape);
    body.compoundChanged = true;
    body.refilter = true;
}

void PhysicsSpace::unplace(PhysicsShape& shape) {
    if (shape.inWorld) {
        world_->removeCollisionObject(&shape.object);
        shape.inWorld = false;
        if (supports(shape)) wakeBodies_ = true;
    }
    if (PhysicsBody* body = shape.body) {
        // Bullet moves the last child into the gap; the members follow suit.
        const int index = shape.child;
        body->compound.removeChildShapeByIndex(index);
        body->members[index] = body->members.back();
        body->members[index]->child = index;
        body->members.pop_back();
        body->compoundChanged = true;
        body->refilter = true;
        shape.body = nullptr;
        shape.child = -1;
    }
    shape.poseValid = false;
}

// ---------------------------------------------------------------- bodies

void PhysicsSpace::syncBody(PhysicsBody& body) {
    const Rigidbody& component = *body.component;
    if (!component.isActiveAndEnabled()) {
        removeBodyFromWorld(body);
        return;
    }
    const bool kinematic = component.isKinematic();
    if (body.inWorld && body.kinematicInWorld != kinematic) removeBodyFromWorld(body);
    const Pose pose = poseIn(component.transform());
    if (!body.posed || !(pose == body.lastPose) || component.centerOfMass() != body.centerOfMassAsSet)
        placeBody(body, pose, component.centerOfMass());
    if (!body.inWorld) addBodyToWorld(body, kinematic);

    const std::uint32_t frozen = component.constraints;
    body.body.setLinearFactor(btVector3((frozen & FreezePositionX) ? 0.0f : 1.0f, (frozen & FreezePositionY) ? 0.0f : 1.0f,
                                        (frozen & FreezePositionZ) ? 0.0f : 1.0f));
    body.body.setAngularFactor(btVector3((frozen & FreezeRotationX) ? 0.0f : 1.0f, (frozen & FreezeRotationY) ? 0.0f : 1.0f,
                                         (frozen & FreezeRotationZ) ? 0.0f : 1.0f));
    if (!kinematic && (component.mass != body.massAsSet || component.useGravity != body.gravityAsSet)) updateMass(body);
}

// A transform write teleports the body: the pose moves, the velocities stay.
void PhysicsSpace::placeBody(PhysicsBody& body, const Pose& pose, glm::vec3 centerOfMass) {
    const btTransform xf(toBt(pose.rotation), toBt(pose.apply(centerOfMass)));
    body.body.setWorldTransform(xf);
    body.body.setInterpolationWorldTransform(xf);
    body.body.updateInertiaTensor();
    body.lastPose = pose;
    body.centerOfMassAsSet = centerOfMass;
    body.posed = true;
    body.body.activate(true);
    updateAabb(body.body);
}

void PhysicsSpace::addBodyToWorld(PhysicsBody& body, bool kinematic) {
    int flags = body.body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.body.setCollisionFlags(flags);
    body.kinematicInWorld = kinematic;
    updateMass(body);
    world_->addRigidBody(&body.body);
    // Bullet derives a kinematic body's velocity only while it is awake.
    body.body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.body.setDeactivationTime(0.0f);
    body.inWorld = true;
}

void PhysicsSpace::removeBodyFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(&body.body);
    body.inWorld = false;
    wakeBodies_ = true;
}

void PhysicsSpace::updateMass(PhysicsBody& body) {
    const Rigidbody& component = *body.component;
    body.massAsSet = component.mass;
    body.gravityAsSet = component.useGravity;
    if (body.kinematicInWorld) {
        body.body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        const float mass = std::max(component.mass, 1e-7f);
        // Bullet's compound inertia is that of its bounding box; a body
        // without colliders turns like a ball of half a metre.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (body.compound.getNumChildShapes() > 0) body.compound.calculateLocalInertia(mass, inertia);
        body.body.setMassProps(mass, inertia);
    }
    body.body.setGravity(component.useGravity ? toBt(Physics::gravity()) : btVector3(0.0f, 0.0f, 0.0f));
    body.body.updateInertiaTensor();
    body.body.activate(true);
}

void PhysicsSpace::finishBody(PhysicsBody& body) {
    LayerMask layers = 0;
    for (const PhysicsShape* member : body.members) layers |= layerBit(member->layer);
    if (layers != body.layers) {
        body.layers = layers;
        body.refilter = true;
    }
    body.collidesWith = collidesWith(layers);
    if (body.compoundChanged) {
        body.compound.recalculateLocalAabb();
        if (!body.kinematicInWorld) updateMass(body);
        updateAabb(body.body);
        body.compoundChanged = false;
    }
    if ((body.refilter || refilterAll_) && body.inWorld) world_->refreshBroadphaseProxy(&body.body);
    body.refilter = false;
}

// ---------------------------------------------------------------- stepping

void PhysicsSpace::prepareForStep(PhysicsBody& body, float seconds) {
    const Rigidbody& component = *body.component;
    btRigidBody& rb = body.body;
    if (body.hasMovePosition || body.hasMoveRotation) {
        const glm::quat rotation = body.hasMoveRotation ? body.moveRotation : body.lastPose.rotation;
        const glm::vec3 position = body.hasMovePosition ? body.movePosition : body.lastPose.position;
        const Pose target{position, rotation, body.lastPose.scale};
        const btTransform xf(toBt(rotation), toBt(target.apply(body.centerOfMassAsSet)));
        // Kinematic: Bullet derives the velocity from the move, so that bodies
        // in the way are pushed. Dynamic: a teleport.
        rb.setWorldTransform(xf);
        if (!body.kinematicInWorld) rb.setInterpolationWorldTransform(xf);
    }
    if (!body.kinematicInWorld) {
        const btVector3 linearFactor = rb.getLinearFactor();
        const btVector3 angularFactor = rb.getAngularFactor();
        btVector3 v = rb.getLinearVelocity() * linearFactor;
        btVector3 w = (rb.getAngularVelocity() + toBt(body.angularAcceleration) * seconds) * angularFactor;
        v *= std::max(0.0f, 1.0f - component.drag * seconds);
        w *= std::max(0.0f, 1.0f - component.angularDrag * seconds);
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
        rb.applyCentralForce(toBt(body.force));
        rb.applyTorque(toBt(body.torque));
    }
    body.velocityBeforeStep = toGlm(rb.getLinearVelocity());
}

void PhysicsSpace::clearStepInputs(PhysicsBody& body) {
    body.force = body.torque = body.angularAcceleration = glm::vec3(0.0f);
    body.hasMovePosition = body.hasMoveRotation = false;
}

void PhysicsSpace::writeBack(PhysicsBody& body) {
    const bool moved = !body.kinematicInWorld || body.hasMovePosition || body.hasMoveRotation;
    clearStepInputs(body);
    if (!moved) return;
    Transform& transform = body.component->transform();
    const btTransform& xf = body.body.getWorldTransform();
    const glm::quat rotation = toGlm(xf.getRotation());
    const glm::vec3 offset = rotation * (body.lastPose.scale * body.centerOfMassAsSet);
    transform.setPositionAndRotation(toGlm(xf.getOrigin()) - offset, rotation);
    body.lastPose = poseIn(transform);
}

void PhysicsSpace::simulate(float seconds) {
    for (PhysicsBody* body : bodies_)
        if (body->inWorld && body->body.isActive()) prepareForStep(*body, seconds);
    world_->stepSimulation(seconds, 0);
    for (PhysicsBody* body : bodies_) {
        if (body->inWorld && body->body.isActive())
            writeBack(*body);
        else
            clearStepInputs(*body);
    }
}

namespace {

PhysicsShape* shapeOf(const btCollisionObject& object, int index) {
    if (object.getUserIndex() == kShapeObject) return static_cast<PhysicsShape*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    const auto& body = *static_cast<const PhysicsBody*>(object.getUserPointer());
    if (index >= 0 && index < int(body.members.size())) return body.members[index];
    return body.members.size() == 1 ? body.members.front() : nullptr;
}

}  // namespace

void PhysicsSpace::collectContacts(std::vector<Contact>& out) {
    out.clear();
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        int deepest = 0;
        for (int j = 1; j < manifold.getNumContacts(); ++j)
            if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = j;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        PhysicsShape* a = shapeOf(*manifold.getBody0(), point.m_index0);
        PhysicsShape* b = shapeOf(*manifold.getBody1(), point.m_index1);
        if (a == nullptr || b == nullptr || a == b) continue;
        glm::vec3 normal = toGlm(point.m_normalWorldOnB);
        if (b->sequence < a->sequence) {
            std::swap(a, b);
            normal = -normal;
        }
        out.push_back({a, b, toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f), normal});
    }
    std::sort(out.begin(), out.end(), [](const Contact& x, const Contact& y) {
        return x.a->sequence != y.a->sequence ? x.a->sequence < y.a->sequence : x.b->sequence < y.b->sequence;
    });
    out.erase(std::unique(out.begin(), out.end(), [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
              out.end());
}

// ---------------------------------------------------------------- queries

btTransform PhysicsSpace::worldTransform(const PhysicsShape& shape) const {
    if (shape.body != nullptr) return shape.body->body.getWorldTransform() * shape.body->compound.getChildTransform(shape.child);
    return shape.object.getWorldTransform();
}

bool PhysicsSpace::overlapping(const PhysicsShape& a, const PhysicsShape& b) const {
    const btTransform pa = worldTransform(a);
    const btTransform pb = worldTransform(b);
    btVector3 lowA, highA, lowB, highB;
    a.shape()->getAabb(pa, lowA, highA);
    b.shape()->getAabb(pb, lowB, highB);
    if (!TestAabbAgainstAabb2(lowA, highA, lowB, highB)) return false;
    Separation s;
    if (a.shape()->isConvex())
        s = separationFrom(static_cast<const btConvexShape&>(*a.shape()), pa, *b.shape(), pb);
    else if (b.shape()->isConvex())
        s = separationFrom(static_cast<const btConvexShape&>(*b.shape()), pb, *a.shape(), pa);
    return s.valid && s.distance < 0.0f;
}

bool PhysicsSpace::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           RayResult& result) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 dir = direction / length;
    // An endless ray ends where the world does, which keeps the hit precise.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    const glm::vec3 farthest = glm::max(glm::abs(toGlm(low) - origin), glm::abs(toGlm(high) - origin));
    const float distance = std::min(maxDistance, glm::length(farthest) + 1.0f);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * distance);
    RayQuery query(from, to, btTriangleRaycastCallback::kF_FilterBackfaces, [&](const PhysicsShape& shape) {
        return (mask & layerBit(shape.layer)) != 0 && (hitTriggers || !shape.trigger);
    });
    broadphase_->rayTest(from, to, query);
    if (query.result.best == nullptr) return false;
    result.shape = query.result.best;
    result.distance = query.result.m_closestHitFraction * distance;
    result.point = origin + dir * result.distance;
    result.normal = glm::normalize(toGlm(query.result.normal));
    return true;
}

SweepHit PhysicsSpace::sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to, const SweepFilter& filter) const {
    if (from == to) return {};
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    SweepQuery query(shape, toBt(from), toBt(to), filter, matrix_);
    broadphase_->rayTest(toBt(from), toBt(to), query, low, high);
    if (!query.result.hit) return {};
    glm::vec3 normal = toGlm(query.result.normal);
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : glm::normalize(from - to);
    return {true, query.result.m_closestHitFraction, normal, toGlm(query.result.point)};
}

SweepHit PhysicsSpace::probe(glm::vec3 from, glm::vec3 to, const SweepFilter& filter) const {
    if (from == to) return {};
    RayQuery query(toBt(from), toBt(to), 0, [&](const PhysicsShape& shape) { return passes(shape, filter, matrix_); });
    broadphase_->rayTest(toBt(from), toBt(to), query);
    if (query.result.best == nullptr) return {};
    const float fraction = query.result.m_closestHitFraction;
    return {true, fraction, glm::normalize(toGlm(query.result.normal)), from + (to - from) * fraction};
}

Penetration PhysicsSpace::deepestPenetration(const btConvexShape& shape, glm::vec3 centre, const SweepFilter& filter) const {
    const btTransform pose(btQuaternion::getIdentity(), toBt(centre));
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    PenetrationQuery query(shape, pose, filter, matrix_);
    broadphase_->aabbTest(low, high, query);
    return query.deepest;
}

}  // namespace engine
