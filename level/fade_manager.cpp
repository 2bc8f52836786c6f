/*
 * Covers and uncovers the screen with one overlay image that survives scene loads, so a fade to
 * black in one scene can be cleared in the next. The fades to white in fact show no white: they
 * start from an opaque black or nearly black overlay and make it transparent.
 */
#include "level/fade_manager.h"

#include "engine/engine.h"
#include "engine/tween/tween.h"

void FadeManager::whenCreated() {
    if (!instance) {
        instance = this;
        engine::Engine::current().keepAcrossSceneLoads(gameObject());
    } else {
        engine::Engine::current().destroy(gameObject());
    }
    if (FadeNoir) FadeNoirImage = FadeNoir->getComponent<engine::Image>();
}

// The colour is set before the overlay is shown, so its previous one does not flash up. FadeNoir
// and its image must exist.
void FadeManager::SetOverlayColor(float grey, float opacity) {
    FadeNoirImage->setColor({grey, grey, grey, opacity});
    FadeNoir->setActive(true);
}

void FadeManager::HideOverlay() {
    if (FadeNoir) FadeNoir->setActive(false);
}

void FadeManager::FadeToBlack(float FadeDuration) {
    SetOverlayColor(0.0f, 0.0f);
    // From here on the overlay blocks touches whenever it is shown.
    FadeNoirImage->catchesPointer = true;
    // Runs on real time, so it also works while the game is paused.
    engine::tween::opacity(*FadeNoirImage, 1.0f, FadeDuration)->setIgnoreTimeScale();
}

void FadeManager::FadeToWhite(float FadeDuration) { startRoutine(Routine_FadeToWhite(FadeDuration)); }

void FadeManager::Start_FirstFadeToWhite() { startRoutine(FirstFadeToWhite()); }

engine::Routine FadeManager::Routine_FadeToWhite(float FadeDuration) {
    SetOverlayColor(0.0f, 1.0f);
    co_await engine::waitForRealSeconds(0.0f);
    auto clearing = engine::tween::opacity(*FadeNoirImage, 0.0f, FadeDuration);
    // Hiding the cleared overlay matters because, though invisible, it could still block touches.
    clearing->setIgnoreTimeScale().onComplete([this] { HideOverlay(); });
}

engine::Routine FadeManager::FirstFadeToWhite() {
    SetOverlayColor(0.01f, 1.0f);
    co_await engine::waitForRealSeconds(0.2f);
    engine::tween::opacity(*FadeNoirImage, 0.0f, 1.2f);
    co_await engine::waitForRealSeconds(1.0f);
    HideOverlay();
}
