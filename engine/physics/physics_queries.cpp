// The queries on the Bullet world: rays, the character's sweeps and
// penetrations, and overlaps of two shapes.

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"

namespace engine {

namespace {

// Starts as no result with a huge distance, so that the first real answer wins a search for the
// nearest.
struct Separation {
    bool valid = false;
    btScalar distance = BT_LARGE_FLOAT;  // negative when overlapping
    btVector3 normal{0.0f, 0.0f, 0.0f};  // on b, from b towards a
};

// For a yes-or-no overlap: whenever GJK asks for a penetration depth the
// shapes overlap, and any depth will do, so the costly solve is skipped.
class AnyPenetration : public btConvexPenetrationDepthSolver {
public:
    bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape*, const btTransform&,
                      const btTransform&, btVector3& axis, btVector3& pa, btVector3& pb, btIDebugDraw*) override {
        // The two points lie one unit apart so that Bullet sees a penetration of some depth. The
        // numbers say nothing about the real overlap: a caller may use the sign of the distance,
        // but neither its size nor the normal.
        axis.setValue(0.0f, 0.0f, 1.0f);
        pa.setValue(0.0f, 0.0f, 0.0f);
        pb.setValue(0.0f, 0.0f, 1.0f);
        return true;
    }
};

// Runs GJK once, margins included. `depth` is consulted when GJK alone can't settle the distance,
// as when the cores themselves overlap. The normal comes back in whatever space the two transforms
// share, which for a mesh's triangles is the mesh's own.
Separation separation(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                      btConvexPenetrationDepthSolver& depth) {
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(&a, &b, &simplex, &depth);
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
    // Keeps references, so the pose and the solver must outlive the callback.
    TriangleSeparation(const btConvexShape& convex, const btTransform& convexInMesh,
                       btConvexPenetrationDepthSolver& depth)
        : convex_(convex), convexInMesh_(convexInMesh), depth_(depth) {}

    void processTriangle(btVector3* corners, int, int) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // A triangle is flat; Bullet's default margin would thicken it and report an overlap
        // before its face is reached.
        triangle.setMargin(0.0f);
        const Separation s = separation(convex_, convexInMesh_, triangle, btTransform::getIdentity(), depth_);
        // The smallest signed distance wins, so an overlap beats a gap and a deeper overlap a
        // shallower one: of 0.1, -0.02 and -0.05 the last is kept.
        if (s.valid && s.distance < best.distance) best = s;
    }

    Separation best;

private:
    const btConvexShape& convex_;
    const btTransform& convexInMesh_;
    btConvexPenetrationDepthSolver& depth_;
};

// Brings the convex shape into the mesh's space, so that the triangles can be used as stored, and
// visits those near its bounding box. With no triangle there the result stays invalid, which
// callers take as no overlap.
Separation meshSeparation(const btConvexShape& convex, const btTransform& convexPose, const btConcaveShape& mesh,
                          const btTransform& meshPose, btConvexPenetrationDepthSolver& depth) {
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 low;
    btVector3 high;
    convex.getAabb(inMesh, low, high);
    TriangleSeparation nearest(convex, inMesh, depth);
    mesh.processAllTriangles(&nearest, low, high);
    Separation s = nearest.best;
    // The distance is the same in both spaces, since the poses carry no scale; the normal alone
    // has to be rotated back.
    s.normal = meshPose.getBasis() * s.normal;
    return s;
}

// Separation of a convex shape from any shape; meshes count by their triangles.
Separation separationFrom(const btConvexShape& convex, const btTransform& convexPose, const btCollisionShape& other,
                          const btTransform& otherPose, btConvexPenetrationDepthSolver& depth) {
    if (other.isConvex())
        return separation(convex, convexPose, static_cast<const btConvexShape&>(other), otherPose, depth);
    if (other.isConcave())
        return meshSeparation(convex, convexPose, static_cast<const btConcaveShape&>(other), otherPose, depth);
    // Neither convex nor concave, such as a compound: an invalid result, read as no overlap.
    return {};
}

// Tests the point in the shape's own space, by plain geometry instead of GJK. A point exactly on
// the surface counts as inside.
bool contains(const PhysicsShape& shape, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    switch (shape.kind) {
        case ShapeKind::Box: {
            // The margin is part of a box's full size, so the half extents must include it here,
            // unlike in coreDistance2.
            const btVector3 half = static_cast<const btBoxShape&>(*shape.primitive).getHalfExtentsWithMargin();
            return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() &&
                   std::abs(local.z()) <= half.z();
        }
        case ShapeKind::Sphere: {
            const btScalar r = static_cast<const btSphereShape&>(*shape.primitive).getRadius();
            return local.length2() <= r * r;
        }
        case ShapeKind::Capsule:
        // A character's primitive is a capsule too, so both kinds share the cast.
        case ShapeKind::Controller: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*shape.primitive);
            const btScalar half = capsule.getHalfHeight();
            // The nearest point on the segment between the caps' centres. With a half height of
            // 0.5 and a radius of 0.5, a point at y = 0.8 is measured from y = 0.5, so 0.3 is
            // compared with the radius.
            const btVector3 axis(0.0f, btClamped(local.y(), -half, half), 0.0f);
            return (local - axis).length2() <= capsule.getRadius() * capsule.getRadius();
        }
        // A mesh is a surface without an inside, so a ray may start within its bounds and still
        // hit it.
        default: return false;
    }
}

// Fills the fields that the broadphase reads to test a ray against bounding boxes. The ends must
// differ, because the direction is divided by its length.
void prepareRay(btBroadphaseRayCallback& callback, const btVector3& from, const btVector3& to) {
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    direction /= length;
    for (int i = 0; i < 3; ++i) {
        // An axis the ray doesn't move along gets a huge inverse instead of a division by zero:
        // straight down, (0, -1, 0), gives (huge, -1, huge) and the signs 0, 1, 0.
        callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has unit length, so the limit along it is the plain distance.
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
    // The tag decides what the user pointer may be cast to, so an object with neither tag is
    // passed over with its pointer untouched.
    if (object.getUserIndex() != kBodyObject) return;
    const auto& body = *static_cast<PhysicsBody*>(object.getUserPointer());
    for (PhysicsShape* member : body.members)
        visit(*member, object.getWorldTransform() * body.compound.getChildTransform(member->child));
}

// What blocks a character: a solid other than itself whose layer collides with the filter's. The
// sweep, the probe and the penetration query share this test, so that they agree on what is solid.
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
            // Bullet reports a hit only when it is nearer than this fraction. Lowering it at each
            // hit, with one Result shared by all the shapes on the ray, leaves the nearest at the
            // end.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            // Bullet's report names the collision object, which for a body covers several
            // colliders, so the one under test is remembered in `current`.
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
        // The flags reach Bullet's triangle tests: raycast filters out back faces, while probe
        // passes 0 and hears of both sides.
        result.m_flags = flags;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](PhysicsShape& shape, const btTransform& pose) {
            // The return leaves only this shape out: the other members of the same body are still
            // tested. The filter comes first, which spares the geometry for shapes that can't
            // count.
            if (!accept_(shape) || contains(shape, pose, from_.getOrigin())) return;
            // Both must be set before the test, since addSingleResult reads them while the test
            // runs.
            result.current = &shape;
            result.basis = pose.getBasis();
            // Given the member's own shape and pose rather than the object's, so that one collider
            // of a compound is tested at a time.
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

// The nearest hit of a shape swept without turning, among the solids that `passes` lets through.
// Unlike RayQuery it doesn't leave out a shape that holds the starting point.
class SweepQuery : public btBroadphaseRayCallback {
public:
    struct Result : btCollisionWorld::ConvexResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            hit = true;
            normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
            // Despite the field's name Bullet gives this point in world space, so the basis isn't
            // applied to it.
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
        : shape_(shape),
          from_(btQuaternion::getIdentity(), from),
          to_(btQuaternion::getIdentity(), to),
          filter_(filter),
          matrix_(matrix) {
        prepareRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](PhysicsShape& shape, const btTransform& pose) {
            if (!passes(shape, filter_, matrix_)) return;
            result.basis = pose.getBasis();
            // The zero is the penetration allowed before a hit counts: none.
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

// Keeps the deepest overlap between a convex shape and the solids around it. The normal points
// from the solid towards the convex shape, which is the way CharacterMotion::depenetrate pushes
// the character out.
class PenetrationQuery : public btBroadphaseAabbCallback {
public:
    PenetrationQuery(const btConvexShape& shape, const btTransform& pose, const SweepFilter& filter,
                     const CollisionMatrix& matrix)
        : shape_(shape), pose_(pose), filter_(filter), matrix_(matrix) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](const PhysicsShape& shape, const btTransform& pose) {
            if (!passes(shape, filter_, matrix_)) return;
            const Separation s = separationFrom(shape_, pose_, *shape.shape(), pose, epa_);
            // Depth is the distance with its sign turned: -0.02 and then -0.05 leave a depth of
            // 0.05. Shapes that merely touch, at distance 0, don't count.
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
    // A full solver, not AnyPenetration: the character is moved by this depth and along this
    // normal, so both must be real.
    btGjkEpaPenetrationDepthSolver epa_;
};

// Whether the box [low, high] lies wholly inside an unrotated box shape: then
// whatever it bounds overlaps that shape, without asking GJK.
bool withinUprightBox(const PhysicsShape& box, const btTransform& pose, const btVector3& low, const btVector3& high) {
    // A quaternion and its negative are the same rotation, so a w near 1 or near -1 both mean
    // unrotated. False here means only that another test must decide, not that the shapes are
    // apart.
    if (box.kind != ShapeKind::Box || std::abs(std::abs(pose.getRotation().w()) - 1.0f) > 1e-6f) return false;
    const btVector3 half = static_cast<const btBoxShape&>(*box.primitive).getHalfExtentsWithMargin();
    const btVector3 from = pose.getOrigin() - half;
    const btVector3 to = pose.getOrigin() + half;
    return from.x() <= low.x() && from.y() <= low.y() && from.z() <= low.z() && high.x() <= to.x() &&
           high.y() <= to.y() && high.z() <= to.z();
}

// The squared distance from a point in a shape's own space to its core: the
// shape less its margin, which is what GJK works on.
std::optional<btScalar> coreDistance2(const PhysicsShape& shape, const btVector3& local) {
    switch (shape.kind) {
        // A sphere is all margin, so its core is the centre point.
        case ShapeKind::Sphere: return local.length2();
        case ShapeKind::Box: {
            const btVector3 half = static_cast<const btBoxShape&>(*shape.primitive).getHalfExtentsWithoutMargin();
            // How far the point sticks out on each axis, zero where it lies within. For half
            // extents of 1, the point (1.3, 0.5, 1.4) gives (0.3, 0, 0.4) and a squared distance
            // of 0.25; any point inside gives 0.
            const btVector3 outside(std::max(std::abs(local.x()) - half.x(), btScalar(0)),
                                    std::max(std::abs(local.y()) - half.y(), btScalar(0)),
                                    std::max(std::abs(local.z()) - half.z(), btScalar(0)));
            return outside.length2();
        }
        case ShapeKind::Capsule:
        case ShapeKind::Controller: {
            // The core is the segment between the caps' centres, because the radius is the margin.
            const btScalar half = static_cast<const btCapsuleShape&>(*shape.primitive).getHalfHeight();
            return (local - btVector3(0.0f, btClamped(local.y(), -half, half), 0.0f)).length2();
        }
        // A mesh has no simple core; the caller falls back to GJK.
        default: return std::nullopt;
    }
}

// A sphere against a shape with a simple core, the level's most common pair
// (the buoys' volumes and the coral): the same answer as GJK, margins and all,
// from the distance between the centre and the other's core.
std::optional<bool> sphereMeets(const PhysicsShape& sphere, const btTransform& ps, const PhysicsShape& other,
                                const btTransform& po) {
    const std::optional<btScalar> d2 = coreDistance2(other, po.invXform(ps.getOrigin()));
    if (!d2) return std::nullopt;
    // The sphere's margin is its radius. A radius of 0.5 and a box margin of 0.04 reach 0.54, so a
    // core 0.5 away meets it: 0.25 < 0.2916. The strict comparison leaves out an exact touch, as
    // the GJK path does with distance < 0.
    const btScalar reach = sphere.primitive->getMargin() + other.primitive->getMargin();
    return *d2 < reach * reach;
}

// Collects candidates, not overlaps: the bounding box tested is the whole object's, so a body
// found this way adds all its members, even distant ones. Neither triggers nor layers are filtered
// here.
class NearQuery : public btBroadphaseAabbCallback {
public:
    NearQuery(const PhysicsShape& self, std::vector<const PhysicsShape*>& out) : self_(self), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        forEachShape(*object, [&](const PhysicsShape& shape, const btTransform&) {
            if (&shape != &self_) out_.push_back(&shape);
        });
        return true;
    }

private:
    const PhysicsShape& self_;
    std::vector<const PhysicsShape*>& out_;
};

}  // namespace

// ---------------------------------------------------------------- queries

btTransform PhysicsSpace::worldTransform(const PhysicsShape& shape) const {
    // A member's own `object` isn't the one in use, so its pose comes from the body and the
    // compound; `child` must then be a valid index.
    if (shape.body != nullptr)
        return shape.body->body.getWorldTransform() * shape.body->compound.getChildTransform(shape.child);
    return shape.object.getWorldTransform();
}

// Goes from the cheapest test to the dearest: bounding boxes, containment in an upright box,
// sphere against a simple core, and GJK for what is left.
bool PhysicsSpace::overlapping(const PhysicsShape& a, const btTransform& pa, const PhysicsShape& b,
                               const btTransform& pb) const {
    btVector3 lowA, highA, lowB, highB;
    a.shape()->getAabb(pa, lowA, highA);
    b.shape()->getAabb(pb, lowB, highB);
    if (!TestAabbAgainstAabb2(lowA, highA, lowB, highB)) return false;
    if (withinUprightBox(a, pa, lowB, highB) || withinUprightBox(b, pb, lowA, highA)) return true;
    // With two spheres the first takes the sphere's part; the other then counts as a core of one
    // point.
    const std::optional<bool> simple = a.kind == ShapeKind::Sphere   ? sphereMeets(a, pa, b, pb)
                                       : b.kind == ShapeKind::Sphere ? sphereMeets(b, pb, a, pa)
                                                                     : std::nullopt;
    // A false is as final as a true; only an empty answer goes on to GJK.
    if (simple) return *simple;
    AnyPenetration yes;
    Separation s;
    // One side must be convex. Between two meshes `s` stays invalid and the answer is no overlap.
    if (a.shape()->isConvex())
        s = separationFrom(static_cast<const btConvexShape&>(*a.shape()), pa, *b.shape(), pb, yes);
    else if (b.shape()->isConvex())
        s = separationFrom(static_cast<const btConvexShape&>(*b.shape()), pb, *a.shape(), pa, yes);
    return s.valid && s.distance < 0.0f;
}

// Remembers answers from one round to the next, so that pairs at rest cost a lookup. The key keeps
// the order of the arguments: sequences (3, 7) and (7, 3) are different entries.
bool PhysicsSpace::overlapping(const PhysicsShape& a, const PhysicsShape& b) {
    const btTransform pa = worldTransform(a);
    const btTransform pb = worldTransform(b);
    const auto at = std::lower_bound(kept_.begin(), kept_.end(), std::pair{a.sequence, b.sequence},
                                     [](const KeptOverlap& k, const auto& key) { return k.key() < key; });
    // lower_bound gives the first key not below the one sought, which may belong to another pair.
    if (at == kept_.end() || at->key() != std::pair{a.sequence, b.sequence}) {
        const bool yes = overlapping(a, pa, b, pb);
        // New pairs wait in fresh_, because adding them to kept_ here would break the order that
        // the binary search needs; settleOverlaps merges them.
        fresh_.push_back({a.sequence, b.sequence, pa, pb, a.geometryStamp, b.geometryStamp, yes, true});
        return yes;
    }
    // Saves the entry from the next settleOverlaps, whether its answer is reused or worked out
    // again.
    at->asked = true;
    // Poses are compared exactly, so the slightest movement asks anew. The geometry stamps catch a
    // shape that was resized or rebuilt without moving.
    if (at->poseA != pa || at->poseB != pb || at->geometryA != a.geometryStamp || at->geometryB != b.geometryStamp)
        *at = {a.sequence, b.sequence, pa, pb, a.geometryStamp, b.geometryStamp, overlapping(a, pa, b, pb), true};
    return at->yes;
}

// Ends a round of questions. Entries nobody asked for since the last call go, new ones are sorted
// in, and the marks are cleared for the next round. Clearing them before the erase would empty the
// store.
void PhysicsSpace::settleOverlaps() {
    std::erase_if(kept_, [](const KeptOverlap& k) { return !k.asked; });
    if (!fresh_.empty()) {
        kept_.insert(kept_.end(), fresh_.begin(), fresh_.end());
        fresh_.clear();
        std::sort(kept_.begin(), kept_.end(), [](const auto& x, const auto& y) { return x.key() < y.key(); });
    }
    for (KeptOverlap& k : kept_) k.asked = false;
}

// Lists the colliders whose objects' bounding boxes meet that of `shape`, itself excluded. The
// former contents of `out` are discarded, and the caller still has to test each pair.
void PhysicsSpace::shapesNear(const PhysicsShape& shape, std::vector<const PhysicsShape*>& out) const {
    out.clear();
    btVector3 low, high;
    shape.shape()->getAabb(worldTransform(shape), low, high);
    NearQuery query(shape, out);
    broadphase_->aabbTest(low, high, query);
}

bool PhysicsSpace::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           RayResult& result) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too. An infinite maxDistance is fine,
    // since it is cut below. Whenever the answer is false, `result` is left untouched.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 dir = direction / length;
    // An endless ray ends where the world does, which keeps the hit precise.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    // On each axis the farther side of the world's bounds, so that the diagonal reaches beyond any
    // object. For bounds of -10 to 10 and an origin at zero that is about 17.3, and the ray ends
    // at 18.3.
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
    // The fraction is of the shortened ray, not of maxDistance: 0.5 on a ray cut to 18 is a
    // distance of 9.
    result.distance = query.result.m_closestHitFraction * distance;
    result.point = origin + dir * result.distance;
    result.normal = glm::normalize(toGlm(query.result.normal));
    return true;
}

SweepHit PhysicsSpace::sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to,
                             const SweepFilter& filter) const {
    // Without motion there is no direction, and prepareRay would divide by zero.
    if (from == to) return {};
    btVector3 low, high;
    // Bounds relative to the shape's centre. The broadphase widens each object's box by them, so
    // that the thin ray of the centre finds everything the whole shape could touch.
    shape.getAabb(btTransform::getIdentity(), low, high);
    SweepQuery query(shape, toBt(from), toBt(to), filter, matrix_);
    broadphase_->rayTest(toBt(from), toBt(to), query, low, high);
    if (!query.result.hit) return {};
    glm::vec3 normal = toGlm(query.result.normal);
    const float length = glm::length(normal);
    // A zero normal can't be normalised; the direction against the motion stands in, so that
    // callers get a unit vector.
    normal = length > 0.0f ? normal / length : glm::normalize(from - to);
    // The fraction is of the way from `from` to `to`; a caller that lengthened the sweep, as slide
    // does by its skin, must scale by that longer reach.
    return {true, query.result.m_closestHitFraction, normal, toGlm(query.result.point)};
}

// A thin ray that sees the same solids as sweep, used to read the face beside an edge under the
// character's foot. As with raycast, a shape that contains the start is passed over.
SweepHit PhysicsSpace::probe(glm::vec3 from, glm::vec3 to, const SweepFilter& filter) const {
    if (from == to) return {};
    RayQuery query(toBt(from), toBt(to), 0, [&](const PhysicsShape& shape) { return passes(shape, filter, matrix_); });
    broadphase_->rayTest(toBt(from), toBt(to), query);
    if (query.result.best == nullptr) return {};
    const float fraction = query.result.m_closestHitFraction;
    return {true, fraction, glm::normalize(toGlm(query.result.normal)), from + (to - from) * fraction};
}

// Measures at one fixed position and moves nothing. Pushing out of the deepest solid can press
// into another, which is why depenetrate asks again after each push.
Penetration PhysicsSpace::deepestPenetration(const btConvexShape& shape, glm::vec3 centre,
                                             const SweepFilter& filter) const {
    // No rotation: the character's capsule stays upright whatever its object's rotation.
    const btTransform pose(btQuaternion::getIdentity(), toBt(centre));
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    // The query refers to `pose` and `filter` without copying them, so both must live until
    // aabbTest is done.
    PenetrationQuery query(shape, pose, filter, matrix_);
    broadphase_->aabbTest(low, high, query);
    return query.deepest;
}

}  // namespace engine
