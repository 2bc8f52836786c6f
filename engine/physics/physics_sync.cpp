// Keeping Bullet in step with the scene: colliders and bodies mirrored from
// their transforms, sizes and switches.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// ---------------------------------------------------------------- shapes

Pose poseIn(const Transform& t, const Transform* ancestor) {
    // A transform seen from itself has the identity pose, so a collider on the body's own object
    // contributes only its centre.
    if (&t == ancestor) return {};
    Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
    // With a null ancestor the walk runs to the root and yields the world pose; with an ancestor
    // it stops below it, so the ancestor's own position, rotation and scale stay out of the
    // result.
    for (const Transform* up = t.parent(); up != nullptr && up != ancestor; up = up->parent()) {
        // Scale applies first, then rotation, then translation: a child at (1, 0, 0) under an
        // unrotated parent at (10, 0, 0) with scale 2 lands at (12, 0, 0).
        pose.position = up->localPosition() + up->localRotation() * (up->localScale() * pose.position);
        pose.rotation = up->localRotation() * pose.rotation;
        pose.scale = up->localScale() * pose.scale;
    }
    return pose;
}

void resizeBox(btBoxShape& box, const btVector3& halfExtents) {
    // Bullet's own rule: the margin shrinks for thin boxes and stays inside the box.
    const btScalar margin = btMin(btScalar(CONVEX_DISTANCE_MARGIN), btScalar(0.1) * halfExtents[halfExtents.minAxis()]);
    // The margin must be set first. Bullet's setMargin adjusts the stored dimensions for the old
    // and new margins, and the next line then overwrites them. Half extents (1, 0.05, 1) give a
    // margin of 0.005 and stored dimensions (0.995, 0.045, 0.995).
    box.setMargin(margin);
    box.setImplicitShapeDimensions(halfExtents - btVector3(margin, margin, margin));
}

void resizeCapsule(btCapsuleShape& capsule, btScalar radius, btScalar halfHeight) {
    // The capsule runs along Y, and halfHeight covers only the cylinder between the two caps.
    capsule.setImplicitShapeDimensions(btVector3(radius, halfHeight, radius));
    // The capsule's own setMargin ignores the call: its margin is its radius.
    capsule.btConvexInternalShape::setMargin(radius);
}

namespace {

// Lower bound for half extents and radii, in world units, so that a zero size or scale still
// yields a shape with some thickness.
constexpr float kMinimumExtent = 1e-4f;

// Bit for bit, which is cheaper than glm's compare; a -0 for a 0 merely costs
// one sync the long way.
bool sameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// ---------------------------------------------------------------- sync

void PhysicsSpace::sync() {
    // The matrix is compared with the copy from the last sync, so an edit to it needs no
    // notification; a difference makes this pass renew the filtering of everything placed.
    if (!(matrix_ == matrixAsSet_)) {
        matrixAsSet_ = matrix_;
        refilterAll_ = true;
    }
    // The order matters: syncShape places members using the body's lastPose scale and centre of
    // mass, which syncBody updates, and finishBody settles the compoundChanged and refilter marks
    // that the shapes leave behind.
    for (PhysicsBody* body : bodies_) syncBody(*body);
    for (PhysicsShape* shape : shapes_)
        if (!standsAsPlaced(*shape)) syncShape(*shape);
    for (PhysicsBody* body : bodies_) finishBody(*body);
    // Cleared only here, because standsAsPlaced, syncShape and finishBody all read it during the
    // pass.
    refilterAll_ = false;
    if (wakeBodies_) wakeBodies();
}

// A narrower sync: the given shape is handled unconditionally, the other bodies and shapes only if
// a transform on their chain was written after their cached world pose. Matrix changes are left
// for the next full sync.
void PhysicsSpace::syncMoved(PhysicsShape& self) {
    syncShape(self);
    for (PhysicsBody* body : bodies_)
        if (body->worldStamp < body->component->transform().chainStamp()) syncBody(*body);
    for (PhysicsShape* shape : shapes_)
        if (shape->worldStamp < shape->collider->transform().chainStamp()) syncShape(*shape);
    for (PhysicsBody* body : bodies_) finishBody(*body);
    if (wakeBodies_) wakeBodies();
}

// Only the bodies' poses were written since the step's sync.
void PhysicsSpace::syncFollowers() {
    // Members of a compound have inWorld false and ride along with their body. What remains is
    // whatever stands alone below a body, such as a trigger or a character, and has to be moved to
    // the body's new pose.
    for (PhysicsShape* shape : shapes_)
        if (shape->inWorld && shape->owner != nullptr &&
            shape->worldStamp < shape->collider->transform().chainStamp())
            syncShape(*shape);
}

void PhysicsSpace::refreshOwner(PhysicsShape& shape) {
    // Pointer compares along the chain: a re-parenting or a new body is seen
    // without looking through every ancestor's components each time.
    bool same = shape.ownerGeneration == generation_;
    // Counts the ancestors that matched the cached chain, for the length check below.
    std::size_t depth = 0;
    for (const Transform* t = &shape.collider->transform(); same && t != nullptr; t = t->parent(), ++depth)
        same = depth < shape.chain.size() && shape.chain[depth] == t;
    // The loop alone misses a chain that became shorter: with A, B, C cached and only A, B left,
    // every comparison succeeds but depth is 2 against 3.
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

// Returns true if the Bullet geometry was changed. The raw sizes and signed scale are cached for
// the comparison, while the shape itself is built from absolute values, so a mirrored object keeps
// positive dimensions.
bool PhysicsSpace::updateGeometry(PhysicsShape& shape, glm::vec3 worldScale, bool& rebuilt) {
    if (shape.kind == ShapeKind::Mesh) return updateMesh(shape, worldScale, rebuilt);
    const glm::vec3 sizes = sizesOf(shape);
    if (sizes == shape.sizes && worldScale == shape.scale) return false;
    shape.sizes = sizes;
    shape.scale = worldScale;
    const glm::vec3 scale = glm::abs(worldScale);
    switch (shape.kind) {
        case ShapeKind::Box:
            // Size (2, 1, 0) at scale (-1, 2, 1) gives half extents (1, 1, 0.0001).
            resizeBox(static_cast<btBoxShape&>(*shape.primitive),
                      toBt(glm::max(glm::abs(sizes) * scale * 0.5f, glm::vec3(kMinimumExtent))));
            break;
        case ShapeKind::Sphere:
            // A sphere can't be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            static_cast<btSphereShape&>(*shape.primitive)
                .setUnscaledRadius(std::max(std::abs(sizes.x) * std::max({scale.x, scale.y, scale.z}), kMinimumExtent));
            break;
        case ShapeKind::Capsule:
        case ShapeKind::Controller: {
            // The wider of the two horizontal scales sets the radius. The height includes the
            // caps, so the radius is taken off its half: radius 0.5 and height 2 at scale (1, 2,
            // 1) give r = 0.5 and half = 1.5. A height below twice the radius clamps half to 0,
            // leaving a sphere.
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
    // The array lengths and the scale serve as the key for a rebuild; the vertices are baked with
    // the scale, so a new scale needs new ones.
    if (source.vertices.size() == mesh.sourceVertices && source.indices.size() == mesh.sourceIndices &&
        worldScale == mesh.scale)
        return false;
    // The collision object keeps the shape's pointer: take it out first.
    unplace(shape);
    // Released from the outside in: the shape refers to the array, and the array refers to the
    // vertex and index buffers that are refilled below.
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
    // Indices left over after the last full triple are ignored: seven indices make two triangles.
    // Writing the test as i + 2 also avoids unsigned underflow on an empty list.
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const std::uint32_t a = source.indices[i];
        const std::uint32_t b = source.indices[i + 1];
        const std::uint32_t c = source.indices[i + 2];
        // A triangle naming a missing vertex is dropped on its own; the rest of the mesh is kept.
        if (a >= count || b >= count || c >= count) continue;
        mesh.indices.insert(mesh.indices.end(), {int(a), int(c), int(b)});
    }
    rebuilt = true;
    // With no usable triangle the shape stays null, which syncShape takes as a reason to leave the
    // collider out of the world.
    if (mesh.indices.empty()) return true;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh.indices.size() / 3);
    // Bullet keeps these base pointers rather than copying the data, so mesh.indices and
    // mesh.vertices must not change or reallocate while mesh.array is in use.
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
    // Each rebuild makes a new Bullet shape, so the link back to its PhysicsShape has to be set
    // again.
    mesh.shape->setUserPointer(&shape);
    return true;
}

// Whether a shape standing alone is as it was placed: switched on, nothing on
// its chain moved, and its layer, trigger switch, centre and sizes unchanged.
// Most of a level's colliders stand still, so this is the sync's common case.
bool PhysicsSpace::standsAsPlaced(const PhysicsShape& shape) const {
    // Members of a body have inWorld false and therefore go through syncShape on each full sync.
    if (!shape.inWorld || refilterAll_ || shape.ownerGeneration != generation_) return false;
    const Collider& collider = *shape.collider;
    const GameObject& object = collider.gameObject();
    // Placed means it was created: of its switches only these can have changed.
    if (object.layer() != shape.layer || !collider.enabled() || collider.isBeingDestroyed() ||
        !object.activeInHierarchy())
        return false;
    // Any write on the chain newer than the cached world pose disqualifies the shape; this also
    // covers scale, which is why only local sizes are compared further down.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (t->changeStamp() > shape.worldStamp) return false;
    if (shape.kind != ShapeKind::Controller) {
        if (collider.isTrigger != shape.trigger) return false;
        // A solid placed alone under a body switched off joins the body when it is back on.
        if (!shape.trigger && shape.owner != nullptr && shape.owner->isActiveAndEnabled()) return false;
    }
    if (shape.kind == ShapeKind::Mesh) {
        const auto& source = static_cast<const MeshCollider&>(collider);
        return source.vertices.size() == shape.mesh.sourceVertices && source.indices.size() == shape.mesh.sourceIndices;
    }
    return sameBits(collider.center, shape.center) && sameBits(sizesOf(shape), shape.sizes);
}

// Brings one collider into one of three states: out of the simulation, a child of its body's
// compound, or an object of its own in the world. The caches on the shape let an unchanged
// collider return before Bullet is touched.
void PhysicsSpace::syncShape(PhysicsShape& shape) {
    Collider& collider = *shape.collider;
    if (shape.kind == ShapeKind::None || !collider.isActiveAndEnabled()) {
        unplace(shape);
        return;
    }
    const Transform& transform = collider.transform();
    const bool chainChanged = shape.worldStamp < transform.chainStamp() || shape.ownerGeneration != generation_;
    if (chainChanged) {
        // The owner must be renewed before the body is chosen below, since re-parenting may have
        // put the collider under a different one.
        refreshOwner(shape);
        shape.world = poseIn(transform);
        shape.worldStamp = Transform::latestStamp();
    }
    const bool controller = shape.kind == ShapeKind::Controller;
    // Triggers and characters stand alone even below an active body; only solid colliders join its
    // compound.
    const bool trigger = !controller && collider.isTrigger;
    PhysicsBody* body = nullptr;
    if (!controller && !trigger && shape.owner != nullptr && shape.owner->isActiveAndEnabled())
        body = shape.owner->physicsBody();

    const Pose& world = shape.world;
    bool rebuilt = false;
    const bool resized = updateGeometry(shape, world.scale, rebuilt);
    if (resized) shape.geometryStamp = ++geometryStamps_;
    // Checked after updateGeometry, which may just have built the mesh or found that it has no
    // triangles.
    if (shape.shape() == nullptr) {
        unplace(shape);
        return;
    }
    const int layer = collider.layer();
    // A lone shape is taken out and placed anew when its trigger switch, layer or the matrix
    // changes. Within a body, a layer change only marks the body for refiltering, because the
    // compound is filtered as a whole.
    if (shape.placed() &&
        (shape.body != body || (body == nullptr && (shape.trigger != trigger || shape.layer != layer)) ||
         (body == nullptr && refilterAll_)))
        unplace(shape);
    const glm::vec3 center = shape.kind == ShapeKind::Mesh ? glm::vec3(0.0f) : collider.center;

    if (body != nullptr) {
        if (shape.body == body && shape.layer != layer) {
            shape.layer = layer;
            body->refilter = true;
        }
        // The cached relative pose holds only while the chain is unchanged and the shape is
        // already in this body; otherwise it is computed again from the transforms.
        const bool sameChain = !chainChanged && shape.poseValid && shape.body == body;
        const Pose relative = sameChain ? shape.pose : poseIn(transform, &body->component->transform());
        const glm::vec3 bodyScale = body->lastPose.scale;
        const glm::vec3 com = body->centerOfMassAsSet;
        const bool moved = !shape.poseValid || !(relative == shape.pose) || center != shape.center ||
                           bodyScale != shape.bodyScale || com != shape.bodyCenterOfMass;
        // A resize in place leaves the child's transform as it was, but the compound's bounds and
        // inertia still have to be recomputed.
        if (!moved && shape.body == body) {
            if (resized) body->compoundChanged = true;
            return;
        }
        // The compound's origin is the centre of mass, and the relative pose excludes the body's
        // own scale, so both terms are multiplied by it. With body scale 2, a centre at (1, 0, 0)
        // and a centre of mass at (0.5, 0, 0), the child sits at (1, 0, 0).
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
            // Passing false puts off the recomputation of the compound's bounds, so that
            // finishBody does it once however many children moved.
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
        // Both must be stored before placeAlone, which reads shape.trigger for the collision flags
        // and for the placement stamps.
        shape.trigger = trigger;
        shape.layer = layer;
        placeAlone(shape, pose);
        return;
    }
    shape.object.setWorldTransform(pose);
    shape.object.setInterpolationWorldTransform(pose);
    updateAabb(shape.object);
    stampPlacement(shape);
    if (supports(shape)) wakeBodies_ = true;
}

// Level geometry that bodies may rest on: when it moves or goes, they wake.
bool PhysicsSpace::supports(const PhysicsShape& shape) { return shape.kind != ShapeKind::Controller && !shape.trigger; }

// The trigger search keeps a carried volume's pairs with level geometry while
// these stamps stand still.
void PhysicsSpace::stampPlacement(PhysicsShape& shape) {
    // Each placement gets a fresh number, but only solids advance solidsPlacement_. If a trigger
    // moves when the counter is at 7, it is stamped 8 while solidsPlacement_ stays put, so other
    // triggers can keep their partners.
    shape.placement = ++placements_;
    if (supports(shape)) solidsPlacement_ = placements_;
}

void PhysicsSpace::wakeBodies() {
    // Kinematic bodies are skipped: they follow their transforms and don't fall when a support
    // goes.
    for (PhysicsBody* body : bodies_)
        if (body->inWorld && !body->kinematicInWorld) body->body.activate(true);
    wakeBodies_ = false;
}

void PhysicsSpace::placeAlone(PhysicsShape& shape, const btTransform& pose) {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (shape.kind == ShapeKind::Controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Flags, shape and transform go in before the object is added, because Bullet computes its
    // broadphase bounds from the shape and transform at that moment.
    shape.object.setCollisionFlags(flags);
    shape.object.setCollisionShape(shape.shape());
    shape.object.setWorldTransform(pose);
    shape.object.setInterpolationWorldTransform(pose);
    world_->addCollisionObject(&shape.object);
    // Asleep, Bullet leaves its box alone each step; the sync moves it.
    shape.object.forceActivationState(ISLAND_SLEEPING);
    shape.inWorld = true;
    stampPlacement(shape);
}

void PhysicsSpace::placeInBody(PhysicsShape& shape, PhysicsBody& body, const btTransform& local) {
    shape.trigger = false;
    shape.body = &body;
    // Members and compound children share one index, so the new child's index is the member count
    // before the push. Both lists must always be changed together.
    shape.child = int(body.members.size());
    body.compound.addChildShape(local, shape.shape());
    body.members.push_back(&shape);
    body.compoundChanged = true;
    body.refilter = true;
}

// May be called on a shape that is placed nowhere: then it merely invalidates the cached pose,
// which makes the next syncShape place it from scratch.
void PhysicsSpace::unplace(PhysicsShape& shape) {
    if (shape.inWorld) {
        world_->removeCollisionObject(&shape.object);
        shape.inWorld = false;
        stampPlacement(shape);
        if (supports(shape)) wakeBodies_ = true;
    }
    if (PhysicsBody* body = shape.body) {
        // Bullet moves the last child into the gap; the members follow suit.
        const int index = shape.child;
        body->compound.removeChildShapeByIndex(index);
        // With members A, B, C, removing A puts C into slot 0 and sets its child to 0. If the
        // shape is itself the last one, it is assigned to itself, and its child is reset to -1
        // further down, so that reset must come last.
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
        // The solids below keep their membership only until their own syncShape, which then finds
        // the owner inactive and places them alone.
        removeBodyFromWorld(body);
        return;
    }
    const bool kinematic = component.isKinematic();
    // Switching between kinematic and dynamic goes through removal, since addBodyToWorld is where
    // the flag, the mass and the activation state are set together.
    if (body.inWorld && body.kinematicInWorld != kinematic) removeBodyFromWorld(body);
    const Transform& transform = component.transform();
    if (body.worldStamp < transform.chainStamp()) {
        body.world = poseIn(transform);
        body.worldStamp = Transform::latestStamp();
    }
    const Pose& pose = body.world;
    // The pose is compared by value, so a transform write that leaves the world pose equal does
    // not teleport or wake the body.
    if (!body.posed || !(pose == body.lastPose) || component.centerOfMass() != body.centerOfMassAsSet)
        placeBody(body, pose, component.centerOfMass());
    if (!body.inWorld) addBodyToWorld(body, kinematic);

    const std::uint32_t frozen = component.constraints;
    // A factor of 0 stops the solver from changing the velocity along that axis, and 1 leaves it
    // free.
    body.body.setLinearFactor(btVector3((frozen & FreezePositionX) ? 0.0f : 1.0f,
                                        (frozen & FreezePositionY) ? 0.0f : 1.0f,
                                        (frozen & FreezePositionZ) ? 0.0f : 1.0f));
    body.body.setAngularFactor(btVector3((frozen & FreezeRotationX) ? 0.0f : 1.0f,
                                         (frozen & FreezeRotationY) ? 0.0f : 1.0f,
                                         (frozen & FreezeRotationZ) ? 0.0f : 1.0f));
    if (!kinematic && (component.mass != body.massAsSet || component.useGravity != body.gravityAsSet)) updateMass(body);
}

// A transform write teleports the body: the pose moves, the velocities stay.
void PhysicsSpace::placeBody(PhysicsBody& body, const Pose& pose, glm::vec3 centerOfMass) {
    // Bullet's body origin is its centre of mass, not the object's pivot; the child transforms in
    // syncShape are offset to match.
    const btTransform xf(toBt(pose.rotation), toBt(pose.apply(centerOfMass)));
    body.body.setWorldTransform(xf);
    body.body.setInterpolationWorldTransform(xf);
    // The world-space inertia depends on the rotation just written.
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
    // Set before updateMass, which reads it to choose between zero and real mass.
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
    // Other bodies may have been resting on this one, and a sleeping body would otherwise stay
    // hanging.
    wakeBodies_ = true;
}

void PhysicsSpace::updateMass(PhysicsBody& body) {
    const Rigidbody& component = *body.component;
    body.massAsSet = component.mass;
    body.gravityAsSet = component.useGravity;
    if (body.kinematicInWorld) {
        // Bullet treats zero mass as immovable, so contacts can't push a kinematic body.
        body.body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        // The lower limit keeps a dynamic body with mass 0 from turning immovable in the same way.
        const float mass = std::max(component.mass, 1e-7f);
        // Bullet's compound inertia is that of its bounding box; a body
        // without colliders turns like a ball of half a metre.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        // The fallback above is 0.4 * m * r * r with r = 0.5, so a mass of 2 gives 0.2 per axis;
        // it is replaced as soon as the compound has a child.
        if (body.compound.getNumChildShapes() > 0) body.compound.calculateLocalInertia(mass, inertia);
        body.body.setMassProps(mass, inertia);
    }
    // Comes after setMassProps, because Bullet turns the acceleration into a force using the
    // current mass.
    body.body.setGravity(component.useGravity ? toBt(Physics::gravity()) : btVector3(0.0f, 0.0f, 0.0f));
    body.body.updateInertiaTensor();
    body.body.activate(true);
}

void PhysicsSpace::finishBody(PhysicsBody& body) {
    LayerMask layers = 0;
    // The compound has one broadphase entry, so the body is filtered by the union of its members'
    // layers.
    for (const PhysicsShape* member : body.members) layers |= layerBit(member->layer);
    if (layers != body.layers || refilterAll_) {
        body.refilter = body.refilter || layers != body.layers;
        body.layers = layers;
        body.collidesWith = collidesWith(layers);
    }
    if (body.compoundChanged) {
        // The bounds come first: the compound inertia computed in updateMass is derived from them.
        body.compound.recalculateLocalAabb();
        if (!body.kinematicInWorld) updateMass(body);
        updateAabb(body.body);
        body.compoundChanged = false;
    }
    // Renewing the proxy drops its existing pairs, so that they are filtered again under the new
    // layers or matrix. A body outside the world has none to renew and gets a new proxy when it is
    // added.
    if ((body.refilter || refilterAll_) && body.inWorld) world_->refreshBroadphaseProxy(&body.body);
    body.refilter = false;
}

}  // namespace engine
