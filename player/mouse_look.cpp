/*
 * Turns look input into two rotations: yaw on the body and pitch on the player camera. Callbacks
 * store the latest pointer value; the frame step scales it, or the touchpad drag, and applies it
 * directly or eased. The running angles are kept apart from the transforms, so code that turns the
 * body or the camera has to call FixCameraProblemSnap afterwards, or the next look step may start
 * from old angles.
 */
#include "player/mouse_look.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "level/global_variables_manager.h"

namespace {
// Angles above 270 read as negative, so that looking up stays continuous.
float signedAngle(float degrees) { return degrees > 270.0f && degrees < 360.0f ? degrees - 360.0f : degrees; }

// Pointer deltas are large next to a touchpad's per-frame drag.
constexpr float kPointerLookScale = 0.1f;

// Not std::clamp: limits from the scene may cross, and the lower one wins then.
float clampAngle(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}
}  // namespace

void MouseLook::whenCreated() {
    instance = this;
    if (LookAction != nullptr) LookAction->performed.add(*this, &MouseLook::OnLook);
    if (engine::Engine::current().device().isMobilePlatform) UseMobileInput = true;
    GlobalVariablesManager::PlayerCamera = VirtualCamera;
}

void MouseLook::whenDestroyed() {
    if (LookAction != nullptr) LookAction->performed.remove(*this, &MouseLook::OnLook);
}

void MouseLook::OnLook(const engine::InputContext& context) {
    const glm::vec2 value = context.readVector2();
    // Replaces the last value instead of adding to it; it stays in force until the next callback.
    Input_LookX = value.x;
    Input_LookY = value.y;
}

void MouseLook::everyFrame() {
    if (!canLook || DebugForceStopMouseLook) return;
    ReadLookInput();
    if (UseCameraLagSmooth)
        LookWithCameraLagSmooth();
    else
        LookNoCameraLag();
}

void MouseLook::ReadLookInput() {
    if (!UseMobileInput) {
        // With the default sensitivity a delta of 10 gives 10 * 5 * 0.1 = 5 degrees. Frame time is
        // left out here, while the drag below is multiplied by it.
        InputX = Input_LookX * Sensitivity * kPointerLookScale;
        InputY = Input_LookY * Sensitivity * kPointerLookScale;
        return;
    }
    const auto& pad = UseLookWhenSittingInChair ? TouchPadLook_InChair : LookTouchpad;
    const glm::vec2 drag = pad ? pad->values() : glm::vec2(0.0f);
    const float factor =
        Sensitivity * SensitivityZoomMultiplier * OptionsSensitivity_Multiplier * engine::Time::deltaTime();
    InputX = drag.x * factor;
    InputY = drag.y * factor;
}

void MouseLook::LookWithCameraLagSmooth() {
    yaw += InputX;
    // Pitch grows downward, so input is subtracted and the upward limit is negated: the defaults
    // allow -85 to 80.
    pitch = clampAngle(pitch - InputY, -maxLookAngleUp, maxLookAngleDown);
    if (isLookLimited) yaw = clampAngle(yaw, maxLookAngleLeft, maxLookAngleRight);
    targetRotation = {pitch, yaw, 0.0f};
    // At 60 frames a second 30 / 60 = 0.5 closes half of the remaining gap; the clamp keeps a
    // frame longer than 1/30 s from overshooting the target.
    const float t = std::clamp(smoothTime * engine::Time::deltaTime(), 0.0f, 1.0f);
    currentRotation += (targetRotation - currentRotation) * t;
    ApplyRotations(currentRotation.y, currentRotation.x);
}

void MouseLook::LookNoCameraLag() {
    // Yaw starts from the body's present angle, so a turn made elsewhere is kept; pitch continues
    // from the stored value.
    yaw = transform().localEulerAngles().y + InputX;
    pitch = clampAngle(pitch - InputY, -maxLookAngleUp, maxLookAngleDown);
    ApplyRotations(yaw, pitch);
}

void MouseLook::ApplyRotations(float bodyYaw, float cameraPitch) {
    transform().setLocalEulerAngles({0.0f, bodyYaw, 0.0f});
    if (VirtualCamera) VirtualCamera->transform().setLocalEulerAngles({cameraPitch, 0.0f, 0.0f});
}

void MouseLook::FixCameraProblemSnap() {
    // A camera tilted up by 10 degrees can read back as 350; unless that becomes -10, the next
    // clamp would throw the view down to the lower limit.
    if (VirtualCamera) pitch = signedAngle(VirtualCamera->transform().localEulerAngles().x);
    yaw = signedAngle(transform().localEulerAngles().y);
    // Both ends of the easing get the same angles, so no leftover turn plays on.
    currentRotation = targetRotation = {pitch, yaw, 0.0f};
}

void MouseLook::SetPlayerHeadMovement(bool isEnabled) {
    FixCameraProblemSnap();
    canLook = isEnabled;
}

void MouseLook::SetLookIsLimited(bool isLimited) {
    const float bodyYaw = transform().localEulerAngles().y;
    yaw = 0.0f;
    maxLookAngleLeft = bodyYaw - 90.0f;
    maxLookAngleRight = bodyYaw + 90.0f;
    isLookLimited = isLimited;
}

void MouseLook::ResetCameraPitch() {
    if (VirtualCamera) VirtualCamera->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MouseLook::EnableCursorForUI(bool isEnabled) {
    engine::Device& device = engine::Engine::current().device();
    // Touch input keeps the pointer free and visible even when no interface is open.
    if (isEnabled || UseMobileInput) {
        device.cursorLock = device.isEditor ? engine::CursorLock::None : engine::CursorLock::Confined;
        device.cursorVisible = true;
    } else {
        device.cursorLock = engine::CursorLock::Locked;
        device.cursorVisible = false;
    }
}
