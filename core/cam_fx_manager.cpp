/*
 * Stores the camera's noise gains and far clip plane at the first frame, and lets callers override
 * them and go back to the stored values. Shakes take another path, as impulses from one of two
 * sources, and leave nothing to reset.
 */
#include "core/cam_fx_manager.h"

void CamFXManager::beforeFirstFrame() {
    PlayerCamNoiseComp = PlayerVirtualCam->getComponentInChildren<engine::CameraNoise>(true);
    // The originals must be read before any override, or a reset would bring back the overridden
    // values.
    if (PlayerCamNoiseComp) {
        Original_PlayerCamNoiseComp_AmplitudeGain = PlayerCamNoiseComp->amplitudeGain;
        Original_PlayerCamNoiseComp_FrequencyGain = PlayerCamNoiseComp->frequencyGain;
    }
    PlayerVirtualCamComponent = PlayerVirtualCam->getComponent<engine::VirtualCamera>();
    Original_FarClipPlane = PlayerVirtualCamComponent->farClipPlane;
    ResetCameraShakeToNormal();
}

void CamFXManager::ShakeCamera(float ShakeStrength, bool isLongShake) {
    engine::ImpulseSource& source = isLongShake ? *ImpulseSource_LongShake : *ImpulseSource_ShortShake;
    source.generateImpulseWithForce(ShakeStrength);
}

// Needs a camera with a noise component, unlike the reset, which does nothing without one.
void CamFXManager::OverridePlayerCameraShake(float AmplitudeAmount, float FrequencyAmount) {
    PlayerCamNoiseComp->amplitudeGain = AmplitudeAmount;
    PlayerCamNoiseComp->frequencyGain = FrequencyAmount;
}

void CamFXManager::ResetCameraShakeToNormal() {
    if (!PlayerCamNoiseComp) return;
    PlayerCamNoiseComp->amplitudeGain = Original_PlayerCamNoiseComp_AmplitudeGain;
    PlayerCamNoiseComp->frequencyGain = Original_PlayerCamNoiseComp_FrequencyGain;
}

void CamFXManager::SetFarClipPlane(float _Value) { PlayerVirtualCamComponent->farClipPlane = _Value; }

void CamFXManager::ResetFarClipPlane() { PlayerVirtualCamComponent->farClipPlane = Original_FarClipPlane; }
