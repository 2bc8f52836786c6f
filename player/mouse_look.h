/*
 * Declares the first-person look component, reached by other code through instance. Scene
 * settings, the latest input and the running angles sit side by side; angles are in degrees, and
 * canLook decides whether a frame turns the view at all.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Turns the first-person view (body yaw, camera pitch) and owns the pointer lock.
class MouseLook : public engine::Component {
public:
    static inline engine::Handle<MouseLook> instance;

    // Switched on at creation on a mobile platform; a value set in the scene is kept elsewhere.
    bool UseMobileInput = false;
    bool DebugForceStopMouseLook = false;
    // The player camera, child of the body; receives the pitch.
    engine::Handle<engine::GameObject> VirtualCamera;
    engine::Handle<engine::OnScreenTouchpad> LookTouchpad;
    // Read in place of LookTouchpad while UseLookWhenSittingInChair is set.
    engine::Handle<engine::OnScreenTouchpad> TouchPadLook_InChair;
    float Sensitivity = 5.0f;
    float SensitivityZoomMultiplier = 1.0f;
    float OptionsSensitivity_Multiplier = 1.0f;
    // Both pitch limits are written as positive sizes; the upward one is negated when used.
    float maxLookAngleUp = 85.0f;
    float maxLookAngleDown = 80.0f;
    bool canLook = false;
    float yaw = 0.0f;
    // Positive looks down. The starting value gives way to the camera's own angle at the first
    // FixCameraProblemSnap, provided there is a camera.
    float pitch = 45.0f;
    // Has to be set before creation, which is when OnLook is subscribed.
    engine::InputAction* LookAction = nullptr;
    float InputX = 0.0f;
    float InputY = 0.0f;
    float Input_LookX = 0.0f;
    float Input_LookY = 0.0f;
    bool UseCameraLagSmooth = false;
    // A rate per second, not a duration: a larger value follows faster.
    float smoothTime = 30.0f;
    glm::vec3 currentRotation{0.0f};  // pitch, yaw, roll
    glm::vec3 targetRotation{0.0f};   // pitch, yaw, roll
    bool isLookLimited = false;
    float maxLookAngleLeft = -90.0f;
    float maxLookAngleRight = 90.0f;
    bool UseLookWhenSittingInChair = false;

    void OnLook(const engine::InputContext& context);
    void EnableCursorForUI(bool isEnabled);
    void ResetCameraPitch();
    // Re-reads pitch and yaw from the camera's and the body's local angles.
    void FixCameraProblemSnap();
    // Switches looking only; movement and the pointer lock stay as they are.
    void SetPlayerHeadMovement(bool isEnabled);
    void SetLookIsLimited(bool isLimited);
    void SetZoomSensitivityMultiplier(float Value) { SensitivityZoomMultiplier = Value; }
    void SetOptionsSensitivity_Multiplier(float Value) { OptionsSensitivity_Multiplier = Value; }
    void SetUseLookSittingInChair(bool isSittingChair) { UseLookWhenSittingInChair = isSittingChair; }

protected:
    void whenCreated() override;
    void whenDestroyed() override;
    void everyFrame() override;

private:
    void ReadLookInput();
    void LookWithCameraLagSmooth();
    void LookNoCameraLag();
    void ApplyRotations(float bodyYaw, float cameraPitch);
};
