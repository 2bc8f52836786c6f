// The touching pairs of a step, read from Bullet's contact manifolds.

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"

namespace engine {

namespace {

// Finds the collider behind one side of a manifold. For a body, `index` picks the compound's
// child; when it is out of range a body with one member is still unambiguous, while with several
// the answer is null and the contact is dropped.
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
        // Distances are negative in an overlap, so the smallest marks the deepest point, which
        // stands for the whole manifold.
        int deepest = 0;
        for (int j = 1; j < manifold.getNumContacts(); ++j)
            if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(deepest).getDistance())
                deepest = j;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        PhysicsShape* a = shapeOf(*manifold.getBody0(), point.m_index0);
        PhysicsShape* b = shapeOf(*manifold.getBody1(), point.m_index1);
        if (a == nullptr || b == nullptr || a == b) continue;
        glm::vec3 normal = toGlm(point.m_normalWorldOnB);
        // The earlier registered collider goes first, so a pair has one key whichever way Bullet
        // lists it. The normal runs from b towards a and must turn with the swap.
        if (b->sequence < a->sequence) {
            std::swap(a, b);
            normal = -normal;
        }
        out.push_back({a, b, toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f), normal});
    }
    std::sort(out.begin(), out.end(), [](const Contact& x, const Contact& y) {
        return x.a->sequence != y.a->sequence ? x.a->sequence < y.a->sequence : x.b->sequence < y.b->sequence;
    });
    // Drops neighbours only, so it relies on the sort above.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
              out.end());
}

}  // namespace engine
