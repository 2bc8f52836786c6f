#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

// The parts of the level's player that the tests reach for.
struct PlayerRig {
    engine::GameObject* body = nullptr;
    engine::CharacterController* controller = nullptr;
    MouseLook* look = nullptr;
    PlayerMovement* movement = nullptr;
    engine::GameObject* headBob = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;  // the on-screen controls
    float eyeHeight = 0.0f;                // of the head-bob object at rest
};

// Builds the level's player standing at `feet`. Build it inside a scene
// builder, so that fields set on the returned parts are read when the
// components are created.
inline PlayerRig addPlayerRig(engine::Scene& scene, glm::vec3 feet = glm::vec3(0.0f)) {
    engine::InputActionMap& inGame = *engine::InputActionAsset::standard()->findActionMap("InGame");
    PlayerRig rig;
    rig.canvas = &prefabs::addCanvas(scene, "CanvasControls", 5);
    rig.body = &scenes::addPlayer(scene, *rig.canvas, inGame);
    rig.body->transform().setPosition(feet);
    rig.controller = rig.body->getComponent<engine::CharacterController>();
    rig.look = rig.body->getComponent<MouseLook>();
    rig.movement = rig.body->getComponent<PlayerMovement>();
    rig.headBob = &rig.body->transform().find("HeadBob")->gameObject();
    rig.camera = &rig.headBob->transform().find("PlayerCamera")->gameObject();
    rig.eyeHeight = rig.headBob->transform().localPosition().y;
    return rig;
}

// A static box of level geometry (floor, wall, ceiling), centred at `center`.
inline engine::BoxCollider& addBlock(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                     const std::string& tag = "Untagged") {
    engine::GameObject& object = scene.createObject(name);
    object.setTag(tag);
    object.transform().setPosition(center);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

// A level with the player rig wired to the shipped "InGame" actions, started
// and switched on, standing on whatever the test builds.
class MovementTest : public EngineTest {
protected:
    using Build = std::function<void(engine::Scene&)>;

    static constexpr float kFrame = 1.0f / 60.0f;

    // A floor whose top is at y = 0 under the whole test area.
    static engine::BoxCollider& addFloor(engine::Scene& s, const std::string& tag = "Untagged",
                                         glm::vec3 center = {0.0f, -0.5f, 0.0f},
                                         glm::vec3 size = {200.0f, 1.0f, 200.0f}) {
        return addBlock(s, "Floor " + tag, center, size, tag);
    }

    void load(
        const Build& build = [](engine::Scene& s) { addFloor(s); }, glm::vec3 feet = glm::vec3(0.0f)) {
        loadScene("Level", [&](engine::Scene& s) {
            rig_ = addPlayerRig(s, feet);
            // The speeds and switches these tests measure against.
            rig_.movement->WalkSpeed = 1.5f;
            rig_.movement->UseStamina = false;
            rig_.movement->hasAbilityToCrouch = false;
            rig_.movement->useFootsteps = false;
            build(s);
        });
        inGame().enable();
        step();  // the rig starts frozen
        movement().SetPlayerBodyMovement(true);
        step(10);  // comes to rest on the floor
    }

    static engine::InputActionMap& inGame() { return *engine::InputActionAsset::standard()->findActionMap("InGame"); }
    static engine::InputAction& action(const std::string& name) { return *inGame().findAction(name); }

    // A stick value, as a gamepad delivers it: the move action's performed callback.
    void move(glm::vec2 value) {
        engine::InputAction& moveAction = action("Move");
        moveAction.performed.raise(engine::InputContext{&moveAction, value});
    }
    void press(engine::Key key) {
        engine_.input().keyDown(key);
        step();
    }
    void release(engine::Key key) {
        engine_.input().keyUp(key);
        step();
    }

    PlayerMovement& movement() { return *rig_.movement; }
    engine::Transform& body() { return rig_.body->transform(); }
    glm::vec3 position() { return body().position(); }
    void teleport(glm::vec3 feet) { body().setPosition(feet); }

    // Horizontal metres per second of game time over the next `seconds`.
    float speedOver(double seconds) {
        const glm::vec3 from = position();
        const engine::Ticks start = engine_.gameTicks();
        runFor(seconds);
        const glm::vec3 delta = position() - from;
        return glm::length(glm::vec2(delta.x, delta.z)) /
               static_cast<float>(engine::secondsFromTicks(engine_.gameTicks() - start));
    }

    // The footstep source with one left and one right clip per surface, named
    // "<surface> L" and "<surface> R".
    engine::AudioSource& giveFootsteps(float pitch = 1.2f, float volume = 0.8f) {
        PlayerMovement& m = *rig_.movement;
        engine::AudioSource& source = *m.AudioSource_Footsteps;
        source.setPitch(pitch);
        source.setVolume(volume);
        const auto clips = [](const std::string& surface, PlayerMovement::Clips& left, PlayerMovement::Clips& right) {
            left = {engine::makeClip(surface + " L", 0.3f)};
            right = {engine::makeClip(surface + " R", 0.3f)};
        };
        clips("Concrete", m.footstepsSoundsLeft_Concrete, m.footstepsSoundsRight_Concrete);
        clips("Water_Shallow", m.footstepsSoundsLeft_Water_Shallow, m.footstepsSoundsRight_Water_Shallow);
        clips("Water_Deep", m.footstepsSoundsLeft_Water_Deep, m.footstepsSoundsRight_Water_Deep);
        clips("Gravel", m.footstepsSoundsLeft_Gravel, m.footstepsSoundsRight_Gravel);
        clips("Metal", m.footstepsSoundsLeft_Metal, m.footstepsSoundsRight_Metal);
        return source;
    }

    PlayerRig rig_;
};
