/*
 * Gives other code one shared handle to the component that changes the player camera's shake and
 * far clip plane. An override lasts until its matching reset or the next override.
 */
#pragma once

#include "engine/base/object.h"
#include "engine/render/camera_effects.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Shakes, sways and clips the player's camera.
class CamFXManager : public engine::Component {
public:
    // Set on creation, so it is empty before then; a second component of this type would take the
    // first one's place.
    static inline engine::Handle<CamFXManager> instance;

    engine::Handle<engine::GameObject> PlayerVirtualCam;
    engine::Handle<engine::ImpulseSource> ImpulseSource_ShortShake;
    engine::Handle<engine::ImpulseSource> ImpulseSource_LongShake;

    void ShakeCamera(float ShakeStrength, bool isLongShake);
    void OverridePlayerCameraShake(float AmplitudeAmount, float FrequencyAmount);
    void ResetCameraShakeToNormal();
    void SetFarClipPlane(float _Value);
    void ResetFarClipPlane();

protected:
    void whenCreated() override { instance = this; }
    void beforeFirstFrame() override;

private:
    // Stays empty when the camera has no noise component, and the gains below then stay at zero.
    engine::Handle<engine::CameraNoise> PlayerCamNoiseComp;
    float Original_PlayerCamNoiseComp_AmplitudeGain = 0.0f;
    float Original_PlayerCamNoiseComp_FrequencyGain = 0.0f;
    engine::Handle<engine::VirtualCamera> PlayerVirtualCamComponent;
    float Original_FarClipPlane = 0.0f;
};
