#include "player/mouse_look.h"

#include "core/global_variables_manager.h"
#include "engine/engine.h"

namespace {
// Angles above 270 read as negative, so that looking up stays continuous.
float signedAngle(float degrees) { return degrees > 270.0f && degrees < 360.0f ? degrees - 360.0f : degrees; }
}  // namespace

void MouseLook::whenCreated() {
    instance = this;
    if (engine::Engine::current().device().isMobilePlatform) UseMobileInput = true;
    GlobalVariablesManager::PlayerCamera = VirtualCamera;
}

void MouseLook::FixCameraProblemSnap() {
    if (VirtualCamera) pitch = signedAngle(VirtualCamera->transform().localEulerAngles().x);
    yaw = signedAngle(transform().localEulerAngles().y);
    currentRotation = targetRotation = {pitch, yaw, 0.0f};
}

void MouseLook::SetPlayerHeadMovement(bool isEnabled) {
    FixCameraProblemSnap();
    canLook = isEnabled;
}

void MouseLook::EnableCursorForUI(bool isEnabled) {
    engine::Device& device = engine::Engine::current().device();
    if (isEnabled || UseMobileInput) {
        device.cursorLock = device.isEditor ? engine::CursorLock::None : engine::CursorLock::Confined;
        device.cursorVisible = true;
    } else {
        device.cursorLock = engine::CursorLock::Locked;
        device.cursorVisible = false;
    }
}
