/*
 * Holds the zoom's settings, its current state and the two prepared tweens, with one shared
 * instance for other code to reach.
 */
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

// Narrows and widens the player camera's field of view from the eye button.
class ZoomManager : public engine::Component {
public:
    static inline engine::Handle<ZoomManager> instance;

    // OnClick_Zoom needs both this and canZoom; EnableDisableZoom changes only canZoom.
    bool UseZoom = false;
    bool canZoom = false;
    // Must be set before the first frame, when its field of view is read.
    engine::Handle<engine::VirtualCamera> PlayerCam_VirtualCamComponent;
    // Replaced by the camera's own value before the first frame.
    float NormalFOV = 65.0f;
    bool isZoomedIn = false;
    engine::Handle<engine::Image> EyeIcon;
    // Looked up on the same object at creation, which replaces a value set earlier.
    engine::Handle<engine::AudioSource> AudioSource;
    engine::AudioClipRef Audio_ZoomIn;
    engine::AudioClipRef Audio_ZoomOut;
    // Built in beforeFirstFrame, so ZoomIn and ZoomOut must not be called earlier.
    engine::TweenRef Tween_ZoomIn;
    engine::TweenRef Tween_ZoomOut;
    // Not owned; null leaves zooming to direct calls.
    engine::InputAction* Zoom_Action = nullptr;

    void OnZoom(const engine::InputContext& context);
    void OnClick_Zoom();
    void ZoomIn();
    void ZoomOut();
    bool GetIsZoomedIn() const { return isZoomedIn; }
    void EnableDisableZoom(bool Enable);
    float GetNormalFOV() const { return NormalFOV; }

protected:
    void whenCreated() override;
    void whenDestroyed() override;
    void beforeFirstFrame() override;

private:
    engine::TweenRef PrepareFieldOfViewTween(float to) const;
    void ApplyZoomState(bool zoomedIn, const engine::TweenRef& tween, const engine::AudioClipRef& clip);
};
