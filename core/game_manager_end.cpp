/*
 * Runs the end of the game, from the end zone's trigger to the loading of the next scene. Both
 * ways in go through StartEndGameOnce, which starts EndGame a single time; that routine takes
 * control away, saves the finish, swaps the end zone for the end screen behind black and shows the
 * buttons last. Either button leads to LeaveEndScreenAndLoad, which darkens the screen again and
 * loads the chosen scene. The waits are matched to the fades before them, so a longer fade needs a
 * longer wait.
 */
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween.h"
#include "frontend/cross_promotion_manager.h"
#include "frontend/in_app_review_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"

namespace {

void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// From here on the player neither walks, looks, paddles nor pauses.
void takeControlFromPlayer() {
    PlayerManager::instance->SetPlayerMovement(false);
    MouseLook::instance->SetPlayerHeadMovement(false);
    RubberBoatController::instance->SetIsControllingRubberBoat(false);
    PauseManager::instance->SetButtonPauseIsShowing(false);
}

void darkenAndSilence(const GameManager& director) {
    FadeManager::instance->FadeToBlack(2.0f);
    AudioManager& audio = *AudioManager::instance;
    audio.StopMusic_InGame(2.0f);
    for (const auto* ambience :
         {&director.AreaAudio_SoftWind, &director.AreaAudio_WaterFlowing, &director.AreaAudio_RainExterior})
        audio.FadeOut_AreaAudio_BaseVolume(**ambience, 2.0f);
}

void showEndScreen(const GameManager& director) {
    director.CanvasGroup_CanvasInGame->alpha = 1.0f;
    setShown(director.EndGameUI, true);
    if (director.CongratulationsText_Animation) director.CongratulationsText_Animation->restart();
}

void fadeOutAndStop(engine::AudioSource& music) {
    // The callback runs after the 0.4-second fade, when the source may be gone, so it keeps a
    // handle it can test and not the reference.
    const engine::Handle<engine::AudioSource> source(music);
    engine::tween::volume(music, 0.01f, 0.4f)->onComplete([source] {
        if (source) source->stop();
    });
}

}  // namespace

void GameManager::OnEnterTriggerEnd() {
    // A repeated entry yields an empty handle, which must not replace that of the running
    // sequence.
    if (const engine::RoutineHandle started = StartEndGameOnce()) Routine_EndGame = started;
}

void GameManager::DebugEndGame() { StartEndGameOnce(); }

engine::RoutineHandle GameManager::StartEndGameOnce() {
    // A second sequence would darken the end screen again and start it over.
    if (isEndGameStarted) return {};
    isEndGameStarted = true;
    return startRoutine(EndGame());
}

engine::Routine GameManager::EndGame() {
    takeControlFromPlayer();
    darkenAndSilence(*this);
    setShown(InGameUI, false);
    // Saved before the screen is black, so that any way out counts the game as finished.
    engine::SaveStore::standard().saveBool("hasAlready_FinishedTheGame_Once", true);
    // The darkening takes 2 seconds, so after 3 the zones can vanish unseen.
    co_await engine::waitForSeconds(3.0f);

    setShown(AreaZone_End, false);
    setShown(AreaAudioZone_End, false);
    co_await engine::nextFrame();

    // The end music plays on at the volume it has; only leaving the end screen changes it.
    if (auto* area = AudioSource_EndMusic->gameObject().getComponent<engine::AreaAudioSource>())
        area->setEnabled(false);
    co_await engine::nextFrame();

    showEndScreen(*this);
    co_await engine::nextFrame();

    FadeManager::instance->FadeToWhite(1.0f);
    // The fade in takes the first second, which leaves about four with the end screen in full view
    // before the review popup and the buttons.
    co_await engine::waitForSeconds(5.0f);

    // Started but not awaited, so the buttons appear a frame later however long the popup stays
    // open.
    if (!InAppReviewPopupAlreadyShown) startRoutine(ShowInAppReviewIfPossible());
    co_await engine::nextFrame();

    setShown(EndGame_Buttons, true);
    CrossPromotionManager::instance->SetButtonMoreGames_EndGame_IsShowing(true);
}

engine::Routine GameManager::ShowInAppReviewIfPossible() {
    engine::Log::info("ShowInAppReviewIfPossible() START");
    co_await InAppReviewManager::instance->ShowPopup_InAppReview();
    engine::Log::info("ShowInAppReviewIfPossible() END");
    // Recorded whatever the store answered: a player is asked once.
    InAppReviewPopupAlreadyShown = true;
    engine::SaveStore::standard().saveBool("InAppReviewPopupAlreadyShown", true);
}

void GameManager::OnClickButton_EndGame_PlayAgain() {
    AudioSource_OneShot->playOneShot(Click_Confirm);
    startRoutine(PlayAgain());
}

void GameManager::OnClickButton_EndGame_QuitToMenu() {
    AudioSource_OneShot->playOneShot(Click_Confirm);
    startRoutine(QuitToMenu());
}

// Not a coroutine itself: it hands on the routine that LeaveEndScreenAndLoad creates, as
// QuitToMenu does.
engine::Routine GameManager::PlayAgain() { return LeaveEndScreenAndLoad("Game"); }

engine::Routine GameManager::QuitToMenu() { return LeaveEndScreenAndLoad("Menu"); }

engine::Routine GameManager::LeaveEndScreenAndLoad(std::string SceneName) {
    fadeOutAndStop(*AudioSource_EndMusic);
    setShown(EndGame_Buttons, false);
    CrossPromotionManager::instance->SetButtonMoreGames_EndGame_IsShowing(false);
    FadeManager::instance->FadeToBlack(3.0f);
    // A sequence still in its waits could otherwise fade to white or show the buttons again during
    // the blackout.
    if (Routine_EndGame) stopRoutine(Routine_EndGame);
    // As long as the fade to black, so the scene is loaded once the screen is dark.
    co_await engine::waitForSeconds(3.0f);
    engine::Engine::current().loadScene(SceneName);
}
