#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace prefabs {

// What the level hands the boat: the move action, the on-screen controls and
// the key that presses the exit button.
struct RubberBoatControls {
    engine::InputAction* move = nullptr;
    engine::Handle<engine::OnScreenJoystick> joystick;
    engine::Handle<engine::OnScreenButton> exitButton;
    engine::InputAction* exitKey = nullptr;
};

// The rubber boat, tagged "RubberBoat", with its origin on the water line at
// `waterLevelY`: body, hull and interaction colliders, seat with the seated
// player's collider, oars, water-level holder and sounds. Its exit button is
// bound to it. Place it with the root's pose.
engine::GameObject& addRubberBoat(engine::Scene& scene, const RubberBoatControls& controls, float waterLevelY = 0.0f);

// The boat's exit button on a canvas of the in-game controls.
engine::OnScreenButton& addExitBoatButton(engine::Scene& scene, engine::GameObject& canvas);

// A pose on the level: position and heading about the vertical.
struct Spot {
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
};

// A shore volume where the player may leave the boat, with the spots where
// the player and the boat are put then.
engine::GameObject& addDisembarkZone(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                     Spot player, Spot boat);

}  // namespace prefabs
