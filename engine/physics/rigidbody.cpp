#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsBody {
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
};

Rigidbody::Rigidbody() : body_(std::make_unique<PhysicsBody>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    body_->velocity = body_->angularVelocity = glm::vec3(0.0f);
}

void Rigidbody::setCenterOfMass(glm::vec3 local) { centerOfMass_ = local; }
glm::vec3 Rigidbody::velocity() const { return body_->velocity; }
void Rigidbody::setVelocity(glm::vec3 velocity) { body_->velocity = velocity; }
glm::vec3 Rigidbody::angularVelocity() const { return body_->angularVelocity; }
void Rigidbody::setAngularVelocity(glm::vec3 angularVelocity) { body_->angularVelocity = angularVelocity; }
void Rigidbody::addForce(glm::vec3, ForceMode) {}
void Rigidbody::addTorque(glm::vec3, ForceMode) {}
void Rigidbody::movePosition(glm::vec3 position) { transform().setPosition(position); }
void Rigidbody::moveRotation(glm::quat rotation) { transform().setRotation(rotation); }

void Rigidbody::attachToWorld() { Engine::current().physics().add(*this); }
void Rigidbody::detachFromWorld() { Engine::current().physics().remove(*this); }
void Rigidbody::whenEnabled() {}
void Rigidbody::whenDisabled() {}

}  // namespace engine
