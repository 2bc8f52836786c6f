/*
 * Stops and resumes play around a pause menu. Escape presses the on-screen buttons instead of
 * acting by itself, so the keyboard and the pointer take the same path. Pausing sets the time
 * scale to zero, keeps the player's view state in heldView and shows the menu; Continue undoes
 * this, and Quit starts a routine that fades out, restores the time scale and loads the menu
 * scene. OpenPauseMenu and ClosePauseMenu change only what is shown, so calling them alone neither
 * stops nor restarts the game.
 */
#include "frontend/pause_manager.h"

#include "engine/base/log.h"
#include "engine/base/shared_instance.h"
#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "frontend/options_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/level_director.h"
#include "player/mouse_look.h"

namespace {

// An empty handle is passed over, so a scene may leave any of these objects unset.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Presses the button as a click on its centre would: not when it is hidden,
// switched off or covered (by the fader or an advertisement, say).
void pressIfReachable(const engine::Handle<engine::GameObject>& object) {
    if (!object) return;
    const engine::Button* button = object->getComponent<engine::Button>();
    engine::Image* image = object->getComponent<engine::Image>();
    // The object needs an Image beside its Button, because the hit test below is compared with
    // that image.
    if (button == nullptr || image == nullptr || !button->isActiveAndEnabled() || !button->interactable) return;
    const glm::vec2 centre = engine::placedRect(*image).centre();
    if (engine::Engine::current().interface().hitTest(centre) == image) button->click();
}

}  // namespace

void PauseManager::whenCreated() {
    instance = this;
    AudioSource = gameObject().getComponent<engine::AudioSource>();
}

// Neither the menu nor the button shows until SetButtonPauseIsShowing or ClosePauseMenu brings the
// button up.
void PauseManager::beforeFirstFrame() {
    setShown(PauseMenu, false);
    setShown(Button_Pause, false);
}

void PauseManager::everyFrame() {
    engine::Engine& engine = engine::Engine::current();
    if (engine.device().isMobilePlatform || !engine.input().wasKeyPressedThisFrame(engine::Key::Escape)) return;
    // While the options window has replaced the pause menu, this falls to Button_Pause, which
    // OpenPauseMenu has hidden, so Escape then does nothing.
    if (PauseMenu && PauseMenu->activeInHierarchy())
        pressIfReachable(Button_Continue);
    else
        pressIfReachable(Button_Pause);
}

void PauseManager::SetButtonPauseIsShowing(bool isShowing) {
    setShown(CanvasPause, isShowing);
    setShown(Button_Pause, isShowing);
}

void PauseManager::OnClick_Button_Pause() {
    // An advertisement opens before the game stops, as it does on the timer.
    CheckCountEnterPauseToShowInterstitial();
    // Waits on game time stand still from here, which is why QuitToMenu counts real seconds.
    engine::Time::setTimeScale(0.0f);
    PlayClickSelect();
    HoldPlayerView();
    OpenPauseMenu();
}

void PauseManager::OnClick_Button_Continue() {
    engine::Time::setTimeScale(1.0f);
    PlayClickSelect();
    RestorePlayerView();
    ClosePauseMenu();
}

// The pause menu is hidden only once the options have been found and opened; without them it stays
// up, so the player still has Continue and Quit.
void PauseManager::OnClick_Button_Options() {
    OptionsManager* const options =
        engine::sharedOrLogged(OptionsManager::instance, "OptionsManager", "the pause menu's options stay closed");
    if (options == nullptr) return;
    PlayClickSelect();
    options->OpenOptionsMenu();
    setShown(PauseMenu, false);
}

// The view is not given back here: the pointer stays free and the time scale stays zero until
// QuitToMenu resets the scale.
void PauseManager::OnClick_Button_Quit() {
    setShown(PauseMenu, false);
    PlayClickSelect();
    if (AudioManager* audio = engine::sharedOrLogged(AudioManager::instance, "AudioManager",
                                                     "the pause menu does not fade out the in-game music"))
        audio->StopMusic_InGame(1.0f);
    startRoutine(QuitToMenu());
}

void PauseManager::OpenPauseMenu() {
    setShown(Button_Pause, false);
    setShown(PauseMenu, true);
    // The in-game interface is made invisible and unresponsive, but its objects stay active.
    if (CanvasGroup_InGameUI) {
        CanvasGroup_InGameUI->alpha = 0.0f;
        CanvasGroup_InGameUI->interactable = false;
    }
}

void PauseManager::ClosePauseMenu() {
    setShown(Button_Pause, true);
    setShown(PauseMenu, false);
    if (CanvasGroup_InGameUI) {
        CanvasGroup_InGameUI->alpha = 1.0f;
        CanvasGroup_InGameUI->interactable = true;
    }
}

// Hides both ways into the pause, so Escape finds nothing to press. The time scale and the held
// view stay as they are.
void PauseManager::ForceDisablePause() {
    setShown(PauseMenu, false);
    setShown(Button_Pause, false);
}

// Offers an advertisement on every other counted pause. The first raises the count to 1 and may
// show one; the second raises it to 2, shows none and resets it to 0, so the third is a first
// again. A turn with no advertisement available is still used up, while pauses the director
// disallows are not counted.
void PauseManager::CheckCountEnterPauseToShowInterstitial() {
    LevelDirector* const director =
        engine::sharedOrLogged(LevelDirector::instance, "GameManager", "the pause shows no advertisement");
    if (director == nullptr) return;
    LevelDirector& game = *director;
    if (!game.Get_Ads_CanShowInterstitial_Pause()) return;
    ++Count_PlayerEnterPause;
    engine::Advertising& ads = engine::Engine::current().advertising();
    if (ads.isInterstitialAvailable() && Count_PlayerEnterPause == 1) {
        ads.showInterstitial();
        game.SetAds_CanShowInterstitial_Pause_ToTrue();
    }
    if (Count_PlayerEnterPause >= 2) Count_PlayerEnterPause = 0;
}

// The fade and the wait both last one second, so the screen is black by the time the scene
// changes.
engine::Routine PauseManager::QuitToMenu() {
    if (FadeManager* fader =
            engine::sharedOrLogged(FadeManager::instance, "FadeManager", "the menu loads without a fade"))
        fader->FadeToBlack(1.0f);
    // Real time: the game is still paused.
    co_await engine::waitForRealSeconds(1.0f);
    // The time scale is global and would otherwise stay at zero in the menu scene.
    engine::Time::setTimeScale(1.0f);
    co_await engine::nextFrame();
    engine::Engine::current().loadScene("Menu");
}

void PauseManager::PlayClickSelect() {
    if (AudioSource && Click_Select) AudioSource->playOneShot(Click_Select);
}

void PauseManager::HoldPlayerView() {
    // A second hold before Continue would record the paused state, with looking off and the
    // pointer free, and Continue would then restore that.
    if (heldView || !MouseLook::instance) return;
    MouseLook& look = *MouseLook::instance;
    const engine::Device& device = engine::Engine::current().device();
    // Taken before the two calls below, which change these values.
    heldView = HeldView{look.canLook, device.cursorLock, device.cursorVisible};
    // The locked pointer would keep turning the view behind the menu and
    // could not reach its buttons.
    look.SetPlayerHeadMovement(false);
    look.EnableCursorForUI(true);
}

void PauseManager::RestorePlayerView() {
    if (!heldView || !MouseLook::instance) return;
    engine::Device& device = engine::Engine::current().device();
    device.cursorLock = heldView->cursorLock;
    device.cursorVisible = heldView->cursorVisible;
    MouseLook::instance->SetPlayerHeadMovement(heldView->canLook);
    // Emptied so that the next pause records the state afresh.
    heldView.reset();
}
