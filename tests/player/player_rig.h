#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"

// The player rig as the level holds it: the body at the root with its capsule
// (feet at the origin, 1.8 m tall), the rig's switch, looking and movement, a
// head-bob object at eye height and the camera beneath it. Build it inside a
// scene builder, so that fields set on the returned parts are read when the
// components are created.
struct PlayerRig {
    engine::GameObject* body = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerManager* manager = nullptr;
    MouseLook* look = nullptr;
    PlayerMovement* movement = nullptr;
    engine::GameObject* headBob = nullptr;
    engine::GameObject* camera = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
};

inline constexpr float kRigEyeHeight = 1.6f;

inline PlayerRig addPlayerRig(engine::Scene& scene, glm::vec3 feet = glm::vec3(0.0f)) {
    PlayerRig rig;
    rig.body = &scene.createObject("Player");
    rig.body->setTag("Player");
    // Off the default ray layers, so that rays cast from inside the body
    // (headroom, surface, interaction) never stop on the body itself.
    rig.body->setLayer(engine::kIgnoreRaycastLayer);
    rig.body->transform().setPosition(feet);

    rig.controller = &rig.body->addComponent<engine::CharacterController>();
    rig.controller->height = 1.8f;
    rig.controller->radius = 0.35f;
    rig.controller->center = {0.0f, 0.9f, 0.0f};

    rig.headBob = &scene.createObject("HeadBob", rig.body);
    rig.headBob->transform().setLocalPosition({0.0f, kRigEyeHeight, 0.0f});
    rig.camera = &scene.createObject("PlayerCamera", rig.headBob);
    rig.virtualCamera = &rig.camera->addComponent<engine::VirtualCamera>();

    rig.manager = &rig.body->addComponent<PlayerManager>();
    rig.look = &rig.body->addComponent<MouseLook>();
    rig.look->VirtualCamera = rig.camera;
    rig.movement = &rig.body->addComponent<PlayerMovement>();
    rig.movement->HeadBobGo = rig.headBob;
    rig.movement->PlayerVirtualCam = rig.virtualCamera;
    return rig;
}

// A static box of level geometry (floor, wall, ceiling), centred at `center`.
inline engine::BoxCollider& addBlock(engine::Scene& scene, const std::string& name, glm::vec3 center,
                                     glm::vec3 size, const std::string& tag = "Untagged") {
    engine::GameObject& object = scene.createObject(name);
    object.setTag(tag);
    object.transform().setPosition(center);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}
