#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

struct PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : std::uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A simulated body made of the colliders on its object and beneath it.
// Forces and torques added in a physics step act in that step only.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear damping: v *= max(0, 1 - drag * dt) each step
    float angularDrag = 0.05f;  // likewise for the angular velocity
    bool useGravity = true;
    std::uint32_t constraints = FreezeNone;

    bool isKinematic() const { return kinematic_; }
    // Zeroes the velocities on every switch.
    void setKinematic(bool kinematic);

    glm::vec3 centerOfMass() const { return centerOfMass_; }  // local space
    void setCenterOfMass(glm::vec3 local);

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 angularVelocity);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next physics step.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    PhysicsBody* physicsBody() const { return body_.get(); }

protected:
    void attachToWorld() override;
    void detachFromWorld() override;
    void whenEnabled() override;
    void whenDisabled() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<PhysicsBody> body_;
    bool kinematic_ = false;
    glm::vec3 centerOfMass_{0.0f};
};

}  // namespace engine
