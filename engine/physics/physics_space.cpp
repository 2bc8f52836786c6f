// The Bullet world behind PhysicsWorld: its making, the colliders and bodies
// registered in it, the filters on its pairs, and the step.

#include "engine/physics/physics_space.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

// A capacity, not a limit: a chain with a 17th link still works, but the vector then reallocates.
constexpr std::size_t kReservedChainDepth = 16;
constexpr std::size_t kReservedMembers = 8;

// The first match wins, so a type that fits two of these tests takes the earlier kind. A collider
// that matches none gets None, for which makePrimitive returns null.
ShapeKind kindOf(const Collider& collider) {
    if (dynamic_cast<const CharacterController*>(&collider)) return ShapeKind::Controller;
    if (dynamic_cast<const BoxCollider*>(&collider)) return ShapeKind::Box;
    if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeKind::Capsule;
    if (dynamic_cast<const MeshCollider*>(&collider)) return ShapeKind::Mesh;
    return ShapeKind::None;
}

// Primitives are one unit across: the box has half extents of 0.5, the sphere a radius of 0.5.
// Bullet's capsule height leaves out the caps, so radius 0.5 and height 1 stand 2 units tall in
// all. Mesh and None have no primitive and get null.
std::unique_ptr<btCollisionShape> makePrimitive(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(0.5f);
        case ShapeKind::Capsule:
        case ShapeKind::Controller: return std::make_unique<btCapsuleShape>(0.5f, 1.0f);
        default: return nullptr;
    }
}

// The info keeps only a pointer to the compound, which must outlive the body. There is no motion
// state, so poses pass through the body's world transform, set in prepareForStep and read in
// writeBack.
btRigidBody::btRigidBodyConstructionInfo bodyInfo(btCompoundShape& compound) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &compound, btVector3(0.1f, 0.1f, 0.1f));
    info.m_linearDamping = 0.0f;  // damping is ours, by the engine's formula
    info.m_angularDamping = 0.0f;
    return info;
}

}  // namespace

PhysicsShape::PhysicsShape(Collider& owner, ShapeKind shapeKind, std::uint64_t order)
    : collider(&owner), kind(shapeKind), sequence(order), primitive(makePrimitive(shapeKind)) {
    // Deep enough for any chain the scene nests it in, so that a re-parenting
    // while the scene runs grows no list.
    chain.reserve(kReservedChainDepth);
    if (primitive) primitive->setUserPointer(this);
    // The pointer is untyped, so the user index beside it tells sideOf whether to cast to
    // PhysicsShape or PhysicsBody. The two must be set together.
    object.setUserPointer(this);
    object.setUserIndex(kShapeObject);
}

PhysicsShape::~PhysicsShape() = default;

// Null for kind None, and for a mesh while mesh.shape is empty.
btCollisionShape* PhysicsShape::shape() const { return kind == ShapeKind::Mesh ? mesh.shape.get() : primitive.get(); }

PhysicsBody::PhysicsBody(Rigidbody& owner) : component(&owner), body(bodyInfo(compound)) {
    members.reserve(kReservedMembers);
    body.setUserPointer(this);
    body.setUserIndex(kBodyObject);
    // Without this flag Bullet would overwrite the body's own gravity with the world's when it is
    // added to the world.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A body at rest sleeps (Bullet's defaults would stop slow drifts too).
    body.setSleepingThresholds(0.05f, 0.05f);
}

PhysicsBody::~PhysicsBody() = default;

namespace {

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsSpace& space) : space_(space) {}
    // Bullet asks this before it adds a pair to the cache. A pair already there is not dropped
    // just because the answer would now differ, for instance after a layer change.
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
    // Pool sizes set no ceiling: when a pool is full, the dispatcher by default allocates from the
    // heap.
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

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
    // An installed callback replaces Bullet's own group and mask test, so wantsContact alone
    // decides which pairs the cache takes.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    childFilterSpace = this;
    constexpr std::size_t kKeptOverlaps = 256;
    kept_.reserve(kKeptOverlaps);
    fresh_.reserve(kKeptOverlaps);
    gCompoundChildShapePairCallback = childPairFilter;
    gCompoundCompoundChildShapePairCallback = childPairFilter;
}

PhysicsSpace::~PhysicsSpace() {
    // shapes_ and bodies_ hold plain pointers to objects owned elsewhere. What is still registered
    // is detached while world_ exists, so an owner must call remove before it frees a shape or
    // body, or these loops would follow a dangling pointer.
    for (PhysicsShape* shape : shapes_) unplace(*shape);
    for (PhysicsBody* body : bodies_) removeBodyFromWorld(*body);
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    childFilterSpace = nullptr;
}

// The caller owns the result, and the space keeps only a pointer to it. Nothing enters the Bullet
// world here.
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

// The loop ends only because unplace takes the shape out of body.members.
void PhysicsSpace::remove(PhysicsBody& body) {
    while (!body.members.empty()) unplace(*body.members.back());
    removeBodyFromWorld(body);
    // members is empty by now, so the whole registry is searched for shapes that still name this
    // component as their owner.
    for (PhysicsShape* shape : shapes_)
        if (shape->owner == body.component) shape->owner = nullptr;
    std::erase(bodies_, &body);
    ++generation_;
}

// Joins the matrix rows of the given layers: bits 0 and 3 give row(0) | row(3). A body with
// colliders on several layers thus accepts whatever at least one of them collides with.
LayerMask PhysicsSpace::collidesWith(LayerMask layers) const {
    LayerMask with = 0;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if ((layers & layerBit(layer)) != 0) with |= matrix_.row(layer);
    return with;
}

// Every object without the body index is read as a PhysicsShape. A body counts as solid, and as
// dynamic unless kinematic; a shape standing alone is never dynamic.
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
    // Testing one side is enough as long as the matrix is symmetric. For a body this is a coarse
    // test: with colliders on layers 1 and 2, of which only 2 meets layer 5, the pair passes here
    // and childrenCollide later rejects the child on layer 1.
    return (sa.collidesWith & sb.layers) != 0;
}

bool PhysicsSpace::childrenCollide(const btCollisionShape& a, const btCollisionShape& b) const {
    const auto* sa = static_cast<const PhysicsShape*>(a.getUserPointer());
    const auto* sb = static_cast<const PhysicsShape*>(b.getUserPointer());
    // A shape without a user pointer has no known layer, so it is let through.
    return sa == nullptr || sb == nullptr || matrix_.collides(sa->layer, sb->layer);
}

void PhysicsSpace::updateAabb(btCollisionObject& object) {
    // An object outside the world has no broadphase handle, and so no box to renew.
    if (object.getBroadphaseHandle() != nullptr) world_->updateSingleAabb(&object);
}

// ---------------------------------------------------------------- stepping

void PhysicsSpace::prepareForStep(PhysicsBody& body, float seconds) {
    const Rigidbody& component = *body.component;
    btRigidBody& rb = body.body;
    if (body.hasMovePosition || body.hasMoveRotation) {
        // Awake for as long as it moves, however slowly.
        if (body.kinematicInWorld) rb.forceActivationState(DISABLE_DEACTIVATION);
        // A move may set only position or only rotation; the other half comes from lastPose.
        const glm::quat rotation = body.hasMoveRotation ? body.moveRotation : body.lastPose.rotation;
        const glm::vec3 position = body.hasMovePosition ? body.movePosition : body.lastPose.position;
        const Pose target{position, rotation, body.lastPose.scale};
        const btTransform xf(toBt(rotation), toBt(target.apply(body.centerOfMassAsSet)));
        // Kinematic: Bullet derives the velocity from the move, so that bodies
        // in the way are pushed. Dynamic: a teleport.
        rb.setWorldTransform(xf);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation
        // transform and its world transform. Setting both would make that velocity zero, and the
        // body would no longer push what it meets.
        if (!body.kinematicInWorld) rb.setInterpolationWorldTransform(xf);
    }
    if (!body.kinematicInWorld) {
        const btVector3 linearFactor = rb.getLinearFactor();
        const btVector3 angularFactor = rb.getAngularFactor();
        btVector3 v = rb.getLinearVelocity() * linearFactor;
        // Angular acceleration is turned into velocity here, before the factor, so a locked axis
        // stays at zero.
        btVector3 w = (rb.getAngularVelocity() + toBt(body.angularAcceleration) * seconds) * angularFactor;
        // The clamp keeps strong drag from reversing the motion. With steps of 0.02 s, drag 5
        // leaves 0.9 of the velocity, while drag 60 would give -0.2 and is held at 0.
        v *= std::max(0.0f, 1.0f - component.drag * seconds);
        w *= std::max(0.0f, 1.0f - component.angularDrag * seconds);
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
        rb.applyCentralForce(toBt(body.force));
        rb.applyTorque(toBt(body.torque));
    }
    // Taken after drag but before Bullet steps, so it holds neither this step's forces nor its
    // contact impulses.
    body.velocityBeforeStep = toGlm(rb.getLinearVelocity());
}

void PhysicsSpace::clearStepInputs(PhysicsBody& body) {
    body.force = body.torque = body.angularAcceleration = glm::vec3(0.0f);
    body.hasMovePosition = body.hasMoveRotation = false;
}

void PhysicsSpace::writeBack(PhysicsBody& body) {
    // Must be read before clearStepInputs resets the flags it depends on.
    const bool moved = !body.kinematicInWorld || body.hasMovePosition || body.hasMoveRotation;
    clearStepInputs(body);
    if (!moved) return;
    Transform& transform = body.component->transform();
    const btTransform& xf = body.body.getWorldTransform();
    const glm::quat rotation = toGlm(xf.getRotation());
    // Bullet's origin is the centre of mass, so the scaled and rotated offset is taken off again.
    // Unrotated, with scale 2, centre (0, 0.5, 0) and origin (0, 2, 0), the offset is (0, 1, 0)
    // and the transform lands at (0, 1, 0).
    const glm::vec3 offset = rotation * (body.lastPose.scale * body.centerOfMassAsSet);
    transform.setPositionAndRotation(toGlm(xf.getOrigin()) - offset, rotation);
    body.lastPose = poseIn(transform);
}

void PhysicsSpace::simulate(float seconds) {
    for (PhysicsBody* body : bodies_)
        if (body->inWorld && body->body.isActive()) prepareForStep(*body, seconds);
    // With zero substeps Bullet makes a single step of exactly this length, without splitting it
    // or carrying time over.
    world_->stepSimulation(seconds, 0);
    for (PhysicsBody* body : bodies_) {
        // Asked again after the step, which can wake or put to sleep a body. Inputs of a body that
        // sleeps through are discarded, not saved, so a force or move takes effect only on an
        // awake body.
        if (!body->inWorld || !body->body.isActive()) {
            clearStepInputs(*body);
            continue;
        }
        // Read before writeBack, which clears the move flags.
        const bool still = body->kinematicInWorld && !body->hasMovePosition && !body->hasMoveRotation;
        writeBack(*body);
        if (still) rest(*body);
    }
}

// A kinematic body not moved in a step sleeps until it is moved or placed:
// Bullet then neither derives its velocity, nought, nor renews its box.
void PhysicsSpace::rest(PhysicsBody& body) {
    body.body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // The forced call is needed because prepareForStep may have left DISABLE_DEACTIVATION, which
    // plain setActivationState does not replace. From here simulate skips the body until something
    // wakes it.
    body.body.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
