#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class GameObject;

struct Collision {
    Collider* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// A volume of the physics world. Its on/off switch is the component's enabled
// switch; a trigger reports entry, stay and exit of movers instead of blocking.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};

    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // Whether this collider moves on its own (a character or a body) and so
    // can enter trigger volumes.
    virtual bool isMover() const { return false; }

    // Closest distance from a world point to the surface (0 inside).
    virtual float distanceTo(glm::vec3 point) const = 0;
    // World segment and radius for capsule-shaped movers.
    struct Capsule {
        glm::vec3 a;
        glm::vec3 b;
        float radius;
    };
    virtual Capsule asCapsule() const;

    // Counts the times the collider was armed (enabled on an active object).
    int armCount() const { return armCount_; }

protected:
    void attachToWorld() override;
    void detachFromWorld() override;
    void whenEnabled() override { ++armCount_; }

private:
    int armCount_ = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    float distanceTo(glm::vec3 point) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    float distanceTo(glm::vec3 point) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float distanceTo(glm::vec3 point) const override;
    Capsule asCapsule() const override;
};

// The player's upright capsule. Switched off it moves nothing and is
// invisible to triggers.
class CharacterController : public CapsuleCollider {
public:
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    bool isMover() const override { return true; }
};

}  // namespace engine
