#pragma once

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Turns the first-person view and owns the pointer lock.
class MouseLook : public engine::Component {
public:
    static inline engine::Handle<MouseLook> instance;

    bool UseMobileInput = false;
    bool DebugForceStopMouseLook = false;
    // The player camera, child of the body; receives the pitch.
    engine::Handle<engine::GameObject> VirtualCamera;
    float Sensitivity = 5.0f;
    float SensitivityZoomMultiplier = 1.0f;
    float OptionsSensitivity_Multiplier = 1.0f;
    float maxLookAngleUp = 85.0f;
    float maxLookAngleDown = 80.0f;
    bool canLook = false;
    float yaw = 0.0f;
    float pitch = 45.0f;
    glm::vec3 currentRotation{0.0f};
    glm::vec3 targetRotation{0.0f};

    // Re-reads pitch and yaw from the camera's and the body's local angles.
    void FixCameraProblemSnap();
    void SetPlayerHeadMovement(bool isEnabled);
    void EnableCursorForUI(bool isEnabled);

protected:
    void whenCreated() override;
};
