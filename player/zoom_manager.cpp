/*
 * Switches the camera between two fields of view with a pair of tweens built once before the first
 * frame and replayed on each zoom. Input goes through OnClick_Zoom, which checks the flags and
 * picks a direction; both directions then meet in ApplyZoomState, which keeps view, icon, sound
 * and look sensitivity in step.
 */
#include "player/zoom_manager.h"

#include "engine/engine.h"
#include "player/mouse_look.h"

namespace {
// Divides the normal field of view: 65 degrees becomes 26.
constexpr float kZoomFactor = 2.5f;
constexpr float kZoomDuration = 0.5f;
constexpr float kZoomedLookMultiplier = 0.5f;
constexpr glm::vec4 kEyeNormal{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kEyeZoomed{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void ZoomManager::whenCreated() {
    instance = this;
    AudioSource = gameObject().getComponent<engine::AudioSource>();
    if (Zoom_Action != nullptr) Zoom_Action->started.add(*this, &ZoomManager::OnZoom);
}

void ZoomManager::whenDestroyed() {
    if (Zoom_Action != nullptr) Zoom_Action->started.remove(*this, &ZoomManager::OnZoom);
}

void ZoomManager::beforeFirstFrame() {
    canZoom = true;
    // Must come before the tweens are built, since both end values derive from it.
    NormalFOV = PlayerCam_VirtualCamComponent->fieldOfView;
    if (EyeIcon) EyeIcon->setColor(kEyeNormal);
    Tween_ZoomIn = PrepareFieldOfViewTween(NormalFOV / kZoomFactor);
    Tween_ZoomOut = PrepareFieldOfViewTween(NormalFOV);
}

// Kept paused for replays; a replay starts again from the first run's start value.
engine::TweenRef ZoomManager::PrepareFieldOfViewTween(float to) const {
    engine::VirtualCamera* camera = PlayerCam_VirtualCamComponent.get();
    engine::TweenRef tween = engine::tween::value([camera] { return camera->fieldOfView; },
                                                  [camera](float fov) { camera->fieldOfView = fov; }, to, kZoomDuration,
                                                  engine::Handle<engine::Object>(camera));
    // Paused at once, so that building the tweens does not move the camera.
    tween->setEase(engine::Ease::InOutQuad).pause();
    return tween;
}

void ZoomManager::OnZoom(const engine::InputContext&) {
    // The input action zooms only in the editor; OnClick_Zoom itself has no such limit.
    if (engine::Engine::current().device().isEditor) OnClick_Zoom();
}

void ZoomManager::OnClick_Zoom() {
    if (!UseZoom || !canZoom) return;
    if (isZoomedIn)
        ZoomOut();
    else
        ZoomIn();
}

// Checks neither UseZoom nor canZoom, which lets EnableDisableZoom call ZoomOut whatever the flags
// say.
void ZoomManager::ZoomIn() { ApplyZoomState(true, Tween_ZoomIn, Audio_ZoomIn); }

void ZoomManager::ZoomOut() { ApplyZoomState(false, Tween_ZoomOut, Audio_ZoomOut); }

// The other tween is left running: the later one completes last and keeps its end value.
void ZoomManager::ApplyZoomState(bool zoomedIn, const engine::TweenRef& tween, const engine::AudioClipRef& clip) {
    tween->restart();
    isZoomedIn = zoomedIn;
    if (EyeIcon) EyeIcon->setColor(zoomedIn ? kEyeZoomed : kEyeNormal);
    if (AudioSource) AudioSource->playOneShot(clip);
    // Halves the look sensitivity while zoomed in, and puts it back to 1 on zooming out.
    if (MouseLook::instance) MouseLook::instance->SetZoomSensitivityMultiplier(zoomedIn ? kZoomedLookMultiplier : 1.0f);
}

void ZoomManager::EnableDisableZoom(bool Enable) {
    // Restores the normal view first; otherwise the player would stay zoomed in, with OnClick_Zoom
    // refusing to zoom out.
    if (!Enable && isZoomedIn) ZoomOut();
    canZoom = Enable;
}
