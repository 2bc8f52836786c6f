/*
 * Bobs a prop by writing its height each physics step, but only between the player's entering and
 * leaving its trigger. The two set-up methods are separate from that path and are not called from
 * here.
 */
#include "player/water/floating_object.h"

#include "engine/scene/game_object.h"
#include "player/water/water_bob.h"

namespace {
constexpr float kSetUpTriggerRadius = 10.0f;
}

void FloatingObject::beforeFirstFrame() { rb = gameObject().getComponent<engine::Rigidbody>(); }

void FloatingObject::everyPhysicsStep() {
    if (!isUpdatingBuoyancy || !rb) return;
    // Height depends on game time, not on time since entry, so a prop resumes in phase with the
    // others.
    MoveBodyToHeight(*rb, BobbingHeight(waterLevel, bobbingAmplitude, bobbingFrequency));
}

void FloatingObject::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Player")) isUpdatingBuoyancy = true;
}

void FloatingObject::onTriggerExit(engine::Collider& other) {
    if (other.compareTag("Player")) isUpdatingBuoyancy = false;
}

void FloatingObject::SetUpComponents() {
    engine::GameObject& object = gameObject();
    // Each part is added only where missing, so a second call changes nothing and existing
    // components keep their settings.
    if (object.getComponent<engine::Rigidbody>() == nullptr) {
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setKinematic(true);
        body.useGravity = false;
    }
    if (object.getComponent<engine::SphereCollider>() == nullptr) {
        auto& sphere = object.addComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = kSetUpTriggerRadius;
    }
}

void FloatingObject::SetHeightToWaterLevel() {
    const glm::vec3 p = transform().position();
    // Moves the transform directly, leaving x and z as they were.
    transform().setPosition({p.x, waterLevel, p.z});
}
