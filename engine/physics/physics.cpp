/*
 * Static front to the physics world of the running engine: apart from gravity, the Physics calls
 * look that engine up anew each time and keep no state here.
 */
#include "engine/physics/physics.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Needs a filled hit: the collider is null until a raycast has returned true.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

const std::string& RaycastHit::tag() const { return collider->tag(); }

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      QueryTriggers triggers) {
    return Engine::current().physics().raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::queriesHitTriggers() { return Engine::current().physics().queriesHitTriggers; }

void Physics::setQueriesHitTriggers(bool hit) { Engine::current().physics().queriesHitTriggers = hit; }

// The world's own matrix, so writes take effect there.
CollisionMatrix& Physics::collisionMatrix() { return Engine::current().physics().collisionMatrix; }

glm::vec3 Physics::gravity() { return {0.0f, -9.81f, 0.0f}; }

}  // namespace engine
