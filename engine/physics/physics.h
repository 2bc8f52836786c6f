#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"

namespace engine {

class Collider;
class GameObject;

enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    GameObject& gameObject() const;
    const std::string& tag() const;
};

// Queries of the physics world of the running engine.
class Physics {
public:
    // Nearest hit only. Colliders that contain the origin, back faces of
    // meshes and switched-off colliders are not hit.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // What QueryTriggers::UseGlobal means; true by default.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    static CollisionMatrix& collisionMatrix();
    static glm::vec3 gravity();  // (0, -9.81, 0)
};

}  // namespace engine
