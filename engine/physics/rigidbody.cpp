/*
 * Turns calls on the component into changes of its Bullet body. Velocities and impulses are
 * written to Bullet at once, while forces, torques and target poses are stored in PhysicsBody for
 * a later step. Attaching the component registers it with the current engine's physics world, and
 * detaching removes it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::Rigidbody() : body_(std::make_unique<PhysicsBody>(*this)) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the same value again must not stop a moving body, so it leaves before the velocities
    // are cleared.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    body_->body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
}

void Rigidbody::setCenterOfMass(glm::vec3 local) { centerOfMass_ = local; }

glm::vec3 Rigidbody::velocity() const { return toGlm(body_->body.getLinearVelocity()); }

void Rigidbody::setVelocity(glm::vec3 velocity) {
    body_->body.setLinearVelocity(toBt(velocity));
    // Bullet puts resting bodies to sleep and does not move them; without the wake-up a sleeping
    // body would keep its place despite the new velocity.
    body_->body.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(body_->body.getAngularVelocity()); }

void Rigidbody::setAngularVelocity(glm::vec3 angularVelocity) {
    body_->body.setAngularVelocity(toBt(angularVelocity));
    body_->body.activate(true);
}

// Forces and accelerations act over the next step; impulses and velocity
// changes at once. A kinematic body takes none of them.
void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& body = body_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force: body_->force += force; break;
        // Stored as a force so that both modes share one sum: an acceleration of 3 on a mass of 2
        // adds 6.
        case ForceMode::Acceleration: body_->force += force * mass; break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity. The lower bound keeps a mass
            // of zero from dividing by zero.
            body.setLinearVelocity(body.getLinearVelocity() + toBt(force / std::max(mass, 1e-7f)));
            break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + toBt(force)); break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& body = body_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force: body_->torque += torque; break;
        // Summed apart from the torque: turning it into one takes the inertia tensor, not a single
        // factor like the mass.
        case ForceMode::Acceleration: body_->angularAcceleration += torque; break;
        case ForceMode::Impulse:
            // The world-space tensor depends on the body's present rotation, so the same impulse
            // can turn a long body differently after it has rotated.
            body.setAngularVelocity(body.getAngularVelocity() + body.getInvInertiaTensorWorld() * toBt(torque));
            break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + toBt(torque)); break;
    }
}

void Rigidbody::movePosition(glm::vec3 position) {
    // Only recorded here; a second call before the target is used replaces the first.
    body_->movePosition = position;
    body_->hasMovePosition = true;
    body_->body.activate(true);
}

void Rigidbody::moveRotation(glm::quat rotation) {
    // A rotation needs a unit quaternion, and callers may pass one that has drifted from length 1.
    body_->moveRotation = glm::normalize(rotation);
    body_->hasMoveRotation = true;
    body_->body.activate(true);
}

void Rigidbody::attachToWorld() { Engine::current().physics().add(*this); }
void Rigidbody::detachFromWorld() { Engine::current().physics().remove(*this); }
// Enabling and disabling leave the registration alone; attaching and detaching change it.
void Rigidbody::whenEnabled() {}
void Rigidbody::whenDisabled() {}

}  // namespace engine
