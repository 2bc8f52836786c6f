/*
 * Sets the level up, runs its start sequence and then keeps the interstitial timer going.
 * whenCreated publishes the director and captures the ambience volumes; beforeFirstFrame hides the
 * panels, loads the saved flags, captures the fog distances and starts StartGame. That routine
 * places player and boat, waits for the graphics switch, hands over control and starts the
 * ambience and AutomaticShowInterstitial. The teleports and the fog fade are also open to callers
 * from outside.
 */
#include "core/game_manager.h"

#include "core/follow_player.h"
#include "core/rain_fx.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/debug_flags.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"

namespace {
float baseVolumeOf(const engine::Handle<engine::AreaAudioSource>& source) { return source ? source->baseVolume : 0.0f; }

// Unset handles are skipped, so a panel missing from the scene does not stop the set-up.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void GameManager::whenCreated() {
    instance = this;
    // Both handles name this object, so code that knows only the LevelDirector base reaches the
    // same director.
    LevelDirector::instance = this;
    AudioSource_OneShot = gameObject().getComponent<engine::AudioSource>();
    // Captured before StartAmbience runs, because these values are the targets of its fades.
    Original_BaseVolume_SoftWind = baseVolumeOf(AreaAudio_SoftWind);
    Original_BaseVolume_WaterFlowing = baseVolumeOf(AreaAudio_WaterFlowing);
    Original_BaseVolume_RainExterior = baseVolumeOf(AreaAudio_RainExterior);
    if (RainFX_Follow_Vertical_LighthouseFX)
        RainFX_Follow_Vertical_Lighthouse =
            RainFX_Follow_Vertical_LighthouseFX->gameObject().getComponent<::FollowPlayer>();
}

void GameManager::beforeFirstFrame() {
    Ads_CanShowInterstitial_Pause = true;

    setShown(InGameUI, true);
    for (const auto* hidden : {&EndGameUI, &EndGame_Buttons, &Item_BoltCutterUI, &Dialog_INeedSthToCutTheChains,
                               &DialogBoxToShowOnClick_BoltCutter, &LoadingScreen, &PanelDoorUI, &ChairSittingUI})
        setShown(*hidden, false);

    engine::SaveStore& store = engine::SaveStore::standard();
    hasAlready_FinishedTheGame_Once = store.loadBool("hasAlready_FinishedTheGame_Once", false);
    InAppReviewPopupAlreadyShown = store.loadBool("InAppReviewPopupAlreadyShown", false);

    // SetFogParameters_SetIsLowFog returns to these distances, so they are read before StartGame
    // can start the first fog fade.
    const engine::RenderSettings& render = engine::Engine::current().renderSettings();
    Fog_StartDistance_Original = render.fogStartDistance;
    Fog_EndDistance_Original = render.fogEndDistance;

    // Only mobile devices warm the shaders up here, and a collection that is already warm is
    // skipped.
    if (ShaderVariantCollection && !ShaderVariantCollection->isWarmedUp &&
        engine::Engine::current().device().isMobilePlatform)
        ShaderVariantCollection->warmUp();

    startRoutine(StartGame());
}

void GameManager::whenDestroyed() {
    // The boat may already be gone when the level is torn down.
    if (RubberBoatController::instance)
        RubberBoatController::instance->OnUseRubberBoat.remove(*this, &GameManager::OnFirstTimeUseRubberBoat);
}

bool GameManager::Get_isInEditor_And_CannotShowAds() const {
    return engine::Engine::current().device().isEditor && !ShowTestAds_InEditor;
}

// True without a DebugFlags object, with its StartFromBeginning set, or when the level was entered
// from the menu. Otherwise play begins where the player stands in the scene.
bool GameManager::StartsFromStartPoints() const {
    return !DebugFlags::instance || DebugFlags::instance->StartFromBeginning ||
           GlobalVariablesManager::CurrentGameState == GameState::Menu;
}

void GameManager::SetPlayerControllerEnabled(bool isEnabled) {
    if (auto* controller = Player->getComponent<engine::CharacterController>()) controller->setEnabled(isEnabled);
}

// The character controller is off only while the player's pose is written. Walking stays off on
// return, until StartGame enables it after the graphics switch.
void GameManager::PlaceAtStartPoints() {
    PlayerManager::instance->SetPlayerMovement(false);
    SetPlayerControllerEnabled(false);
    engine::Transform& boat = RubberBoatController::instance->transform();
    const engine::Transform& boatSpawn = StartSpawn_RubberBoat->transform();
    boat.setPositionAndRotation(boatSpawn.position(), boatSpawn.rotation());
    // The spawn's world pose goes into the player's local pose: the player
    // object sits at the root of the level.
    const engine::Transform& playerSpawn = StartSpawn_Player->transform();
    Player->transform().setLocalPosition(playerSpawn.position());
    Player->transform().setLocalRotation(playerSpawn.rotation());
    SetPlayerControllerEnabled(true);
}

void GameManager::PlaceBoatBeforePlayer() {
    const engine::Transform& player = Player->transform();
    // Two units ahead and 1.5 up: with y up, a player at the origin facing +z gets the boat at (0,
    // 1.5, 2).
    const glm::vec3 position = player.position() + 2.0f * player.forward() + 1.5f * engine::kWorldUp;
    RubberBoatController::instance->transform().setPositionAndRotation(
        position, engine::lookRotation(player.forward(), engine::kWorldUp));
}

engine::Routine GameManager::StartGame() {
    co_await engine::nextFrame();

    // Asked before CurrentGameState becomes InGame further down, since an entry from the menu
    // could no longer be recognised after that.
    const bool fromStartPoints = StartsFromStartPoints();
    if (fromStartPoints) {
        PlaceAtStartPoints();
    } else {
        if (PlayFromSceneViewPosition && engine::Engine::current().device().isEditor) {
            PlayerManager::instance->SetPlayerMovement(false);
            SetPlayerControllerEnabled(false);
            SetPlayerControllerEnabled(true);
        }
        PlaceBoatBeforePlayer();
        PlayerManager::instance->SetPlayerMovement(true);
        co_await engine::nextFrame();
    }

    OptionsManager& options = *OptionsManager::instance;
    const engine::RoutineHandle graphicsSwitch = options.startRoutine(options.ForceChangeGraphicsLevel_FixGhosting());
    // The switch runs on the options manager; the first fade, interaction and the pause button
    // wait here until it has finished.
    co_await engine::waitForRoutine(graphicsSwitch);

    PlayerManager::instance->SetPlayerMovement(true);
    SimpleInteractManager::instance->SetInteractionIsEnabled(true);
    FadeManager::instance->Start_FirstFadeToWhite();
    startRoutine(AutomaticShowInterstitial());
    PauseManager::instance->SetButtonPauseIsShowing(true);
    StartAmbience();
    // The same test as a false StartsFromStartPoints(), plus the flag that turns the rain off. It
    // too has to come before CurrentGameState changes.
    const bool rainFromScenePosition = DebugFlags::instance && !DebugFlags::instance->DisableRainFX &&
                                       !DebugFlags::instance->StartFromBeginning &&
                                       GlobalVariablesManager::CurrentGameState != GameState::Menu;
    if (rainFromScenePosition) RainFX::instance->SetMainRainFX_IsEnabled(true);
    SetFogParameters_SetIsLowFog(DebugFlags::instance && DebugFlags::instance->ForceLowFog);
    GlobalVariablesManager::CurrentGameState = GameState::InGame;
    // The handler removes itself at the first boarding; whenDestroyed removes it if the player
    // never boarded.
    RubberBoatController::instance->OnUseRubberBoat.add(*this, &GameManager::OnFirstTimeUseRubberBoat);

    co_await engine::waitForSeconds(3.0f);
    PlayerMovement::instance->SetCanPlayLandingAudioIsEnabled(true);
}

void GameManager::StartAmbience() {
    AudioManager& audio = *AudioManager::instance;
    audio.PlayMusic_InGame(0.05f);
    audio.FadeIn_AreaAudio_BaseVolume(*AreaAudio_SoftWind, Original_BaseVolume_SoftWind, 2.0f);
    audio.FadeIn_AreaAudio_BaseVolume(*AreaAudio_WaterFlowing, Original_BaseVolume_WaterFlowing, 2.0f);
    audio.FadeIn_AreaAudio_BaseVolume(*AreaAudio_RainExterior, Original_BaseVolume_RainExterior, 2.0f);
}

// Head movement and the controller are off while the pose is written, and both are on afterwards,
// whatever they were before. Walking is not touched, so a caller that wants it blocked must do
// that through SetPlayerMovement.
void GameManager::TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation) {
    SetPlayerControllerEnabled(false);
    MouseLook::instance->SetPlayerHeadMovement(false);
    Player->transform().setPosition(SpawnPosition);
    Player->transform().setRotation(SpawnRotation);
    MouseLook::instance->SetPlayerHeadMovement(true);
    SetPlayerControllerEnabled(true);
}

// Keeps the rotation the player has now.
void GameManager::TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition) {
    TeleportPlayerToPositionAndRotation(SpawnPosition, Player->transform().rotation());
}

void GameManager::SetFogParameters_SetIsLowFog(bool isLowFog) {
    // The tween's lambdas run long after this call has returned, so they capture this pointer by
    // value and not a reference to a local.
    engine::RenderSettings* render = &engine::Engine::current().renderSettings();
    const float start = isLowFog ? Fog_StartDistance_Low : Fog_StartDistance_Original;
    const float end = isLowFog ? Fog_EndDistance_Low : Fog_EndDistance_Original;
    engine::tween::value([render] { return render->fogStartDistance; },
                         [render](float v) { render->fogStartDistance = v; }, start, 4.0f)
        ->setEase(engine::Ease::Linear);
    engine::tween::value([render] { return render->fogEndDistance; }, [render](float v) { render->fogEndDistance = v; },
                         end, 4.0f)
        ->setEase(engine::Ease::Linear);
}

// Works in rounds on one timer. With the default delays of 120 and 20 seconds, the pause
// interstitial is allowed again once the timer passes 20, and at 120 an interstitial is shown if
// one is available. The loop has no exit of its own.
engine::Routine GameManager::AutomaticShowInterstitial() {
    TimerAdsInterstitial = 0.0f;
    // Grants the pause permission once per round instead of on every frame past the minimum delay.
    bool EventOnce_Ads_CanShowInterstitial_Pause = false;
    engine::Advertising& ads = engine::Engine::current().advertising();
    for (;;) {
        if (TimerAdsInterstitial >= Ads_DelayInSecBeforeNextInterstitial) {
            EventOnce_Ads_CanShowInterstitial_Pause = false;
            if (ads.isInterstitialAvailable()) {
                engine::Time::setTimeScale(0.0f);
                FadeManager::instance->FadeToBlack(0.5f);
                // Waits in real seconds, because game time stands still at time scale 0 and a
                // scaled wait would not end.
                co_await engine::waitForRealSeconds(1.0f);
                // Blocks the pause interstitial until the restarted timer has passed the minimum
                // delay again.
                Ads_CanShowInterstitial_Pause = false;
                ads.showInterstitial();
                co_await engine::waitForRealSeconds(1.0f);
                engine::Time::setTimeScale(1.0f);
                FadeManager::instance->FadeToWhite(0.2f);
            }
            // Restarts even if nothing was available, so the next attempt comes a full delay later
            // and not on the next frame.
            TimerAdsInterstitial = 0.0f;
        }
        TimerAdsInterstitial += engine::Time::deltaTime();
        if (TimerAdsInterstitial > Ads_DelayMinimumBetweenInterstitial && !EventOnce_Ads_CanShowInterstitial_Pause) {
            Ads_CanShowInterstitial_Pause = true;
            EventOnce_Ads_CanShowInterstitial_Pause = true;
        }
        co_await engine::nextFrame();
    }
}
