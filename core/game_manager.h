/*
 * Holds the scene references and the shared state of the level's director, whose longer sequences
 * run as engine routines. Triggers, buttons and tools enter through the public methods, and
 * private helpers carry out the steps. Some fields link routines that run at different times:
 * isEndGameStarted and isFallingInMaelstrom turn away a second start, CurrentTriggerSide carries
 * the last recorded side to the next boat respawn, and the Original_ values keep what the fades
 * return to.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "level/button_color.h"
#include "level/level_director.h"
#include "level/trigger_sides.h"

// The handles below need only these names; code that calls into the two classes includes their
// full headers.
class DoorEnd;
class FollowPlayer;

// The level's director: prepares the level, runs its start-up and offers the
// teleports that falls, ladders and the developer tools use.
class GameManager : public LevelDirector {
public:
    // Hides the base class's own instance, giving callers the full director type. whenCreated sets
    // both.
    static inline engine::Handle<GameManager> instance;

    // Targets of the low-fog fade, used in place of the distances captured at start-up.
    float Fog_StartDistance_Low = 0.0f;
    float Fog_EndDistance_Low = 0.0f;

    engine::Handle<engine::GameObject> Player;
    // The four colour markers each need a StayAtPlayerRadius component, which the first boarding
    // starts. The yellow, green and blue ones are switched off by their button; the red one is
    // not.
    engine::Handle<engine::GameObject> Landmark_Red;
    engine::Handle<engine::GameObject> Landmark_Yellow;
    engine::Handle<engine::GameObject> Landmark_Green;
    engine::Handle<engine::GameObject> Landmark_Blue;
    engine::Handle<engine::GameObject> Landmark_Button_Blue_Cave;
    engine::Handle<engine::GameObject> StartSpawn_Player;
    engine::Handle<engine::GameObject> StartSpawn_RubberBoat;
    // One door per button colour, opened by ApplyActivatedColor.
    engine::Handle<DoorEnd> Door_Red;
    engine::Handle<DoorEnd> Door_Yellow;
    engine::Handle<DoorEnd> Door_Green;
    engine::Handle<DoorEnd> Door_Blue;
    engine::Handle<DoorEnd> Door_Purple;
    engine::Handle<DoorEnd> Door_White;
    engine::ShaderVariantCollectionRef ShaderVariantCollection;

    engine::Handle<engine::GameObject> EndGameUI;
    engine::Handle<engine::GameObject> EndGame_Buttons;
    engine::Handle<engine::GameObject> CongratulationsText;
    engine::Handle<engine::GameObject> Item_BoltCutterUI;
    engine::Handle<engine::GameObject> Dialog_INeedSthToCutTheChains;
    engine::Handle<engine::GameObject> DialogBoxToShowOnClick_BoltCutter;
    engine::Handle<engine::GameObject> PanelDoorUI;
    engine::Handle<engine::GameObject> ChairSittingUI;
    engine::Handle<engine::GameObject> LoadingScreen;
    engine::Handle<engine::CanvasGroup> CanvasGroup_CanvasInGame;
    // The congratulations text's animation, prepared paused in the scene.
    engine::TweenRef CongratulationsText_Animation;

    engine::AudioClipRef Click_Confirm;
    // Played for the maelstrom and also for the automatic exit from the coral labyrinth.
    engine::AudioClipRef DeathByMaelstrom;
    engine::Handle<engine::AudioSource> AudioSource_EndMusic;
    // This and AreaZone_End are switched off three seconds into the end sequence, behind the black
    // screen.
    engine::Handle<engine::GameObject> AreaAudioZone_End;
    engine::Handle<engine::GameObject> AreaZone_End;
    engine::Handle<engine::AudioSource> AudioSource_DoorsEnd;

    // The base volumes these three have at creation are the targets of the start-up fade; the end
    // sequence fades all three out.
    engine::Handle<engine::AreaAudioSource> AreaAudio_SoftWind;
    engine::Handle<engine::AreaAudioSource> AreaAudio_WaterFlowing;
    engine::Handle<engine::AreaAudioSource> AreaAudio_RainExterior;

    engine::Handle<engine::GameObject> Cave_ExteriorWalls;
    engine::Handle<engine::ParticleSystem> RainFX_FrontCaveEntrance;
    std::vector<engine::Handle<engine::ParticleSystem>> ListRainFX_WhenInsideCave;

    // The boat's respawn points of the maelstrom and the coral labyrinth, one per side.
    engine::Handle<engine::GameObject> Respawn_SideA;
    engine::Handle<engine::GameObject> Respawn_SideB;
    engine::Handle<engine::GameObject> Respawn_SideC;
    engine::Handle<engine::GameObject> Respawn_SideD;

    // Its object is also searched for the FollowPlayer that whenCreated keeps.
    engine::Handle<engine::ParticleSystem> RainFX_Follow_Vertical_LighthouseFX;

    // Has an effect only in the editor, and only when play does not begin at the start points.
    bool PlayFromSceneViewPosition = false;
    bool ShowTestAds_InEditor = false;

    int executionOrder() const override { return -100; }  // before the spawn points read the saved flags

    void TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation) override;
    void TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition);
    bool Get_hasAlreadyFinishedTheGameOnce() const override { return hasAlready_FinishedTheGame_Once; }
    bool Get_isInEditor_And_CannotShowAds() const;

    bool Get_Ads_CanShowInterstitial_Pause() const override { return Ads_CanShowInterstitial_Pause; }
    // Allows the pause interstitial at once, without waiting for the timer.
    void SetAds_CanShowInterstitial_Pause_ToTrue() override { Ads_CanShowInterstitial_Pause = true; }

    // The end zone's trigger, the developer tools and the end screen's buttons call these.
    void OnEnterTriggerEnd();
    // Shares its one-time guard with OnEnterTriggerEnd, so whichever comes first starts the
    // sequence and the other does nothing.
    void DebugEndGame() override;
    void OnClickButton_EndGame_PlayAgain();
    void OnClickButton_EndGame_QuitToMenu();

    // Passing false fades back to the distances read at start-up.
    void SetFogParameters_SetIsLowFog(bool isLowFog);

    // Reported by a landmark button a second after its press.
    void ActivationButton(Button_Color ActivatedButtonColor);

    // Hooks of the cave's and the lighthouse's trigger volumes, wired in the scene.
    void EnterCave();
    void ExitCave();
    void OnEnterLightHouse(bool isBalcony);
    void OnExitLightHouse(bool isBalcony);

    // The falls, run by their trigger volumes as routines on the director.
    engine::Routine OnEnterTriggerPlayerFall_InHole(engine::Handle<engine::GameObject> RespawnTransform);
    engine::Routine OnEnterTriggerPlayerFall_InMaelstorm();
    // The last side reported serves both the maelstrom's respawn and the labyrinth's exit.
    void SetTriggerSide_CoralLabyrinth(TriggerSides NewSide);

    bool GetInAppReviewPopupAlreadyShown() const { return InAppReviewPopupAlreadyShown; }

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void whenDestroyed() override;

private:
    engine::Routine StartGame();
    engine::Routine AutomaticShowInterstitial();
    void OnFirstTimeUseRubberBoat();
    void Event_OnUseRubberBoat();
    void Start_AutoExit_CoralLabyrinth();
    engine::Routine AutoExit_CoralLabyrinth();
    engine::Handle<engine::GameObject> GetCorrectRespawnSide() const;
    void TeleportBoatToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation);
    void ApplyActivatedColor(Button_Color ActivatedButtonColor);

    bool StartsFromStartPoints() const;
    void PlaceAtStartPoints();
    void PlaceBoatBeforePlayer();
    void SetPlayerControllerEnabled(bool isEnabled);
    void StartAmbience();

    // Returns an empty handle if the sequence was already started.
    engine::RoutineHandle StartEndGameOnce();
    engine::Routine EndGame();
    engine::Routine ShowInAppReviewIfPossible();
    engine::Routine PlayAgain();
    engine::Routine QuitToMenu();
    // The name is taken by value because the routine still needs it after its wait, when a
    // caller's string could be gone.
    engine::Routine LeaveEndScreenAndLoad(std::string SceneName);

    // Pairs a source with the volume to return it to. The reference makes a value usable only
    // while that source exists.
    struct OutdoorAmbience {
        engine::AreaAudioSource& source;
        float originalBaseVolume;
    };
    std::array<OutdoorAmbience, 3> OutdoorAmbiences() const;
    void SetCaveRainFX_IsPlaying(bool isPlaying);

    float Fog_StartDistance_Original = 0.0f;
    float Fog_EndDistance_Original = 0.0f;
    engine::Handle<engine::AudioSource> AudioSource_OneShot;
    float Original_BaseVolume_SoftWind = 0.0f;
    float Original_BaseVolume_WaterFlowing = 0.0f;
    float Original_BaseVolume_RainExterior = 0.0f;
    // Lets the way out of the end screen stop a sequence that is still running.
    engine::RoutineHandle Routine_EndGame;
    // Set once and not cleared, so the end sequence runs at most once for each director.
    bool isEndGameStarted = false;
    float TimerAdsInterstitial = 0.0f;
    engine::Handle<::FollowPlayer> RainFX_Follow_Vertical_Lighthouse;
    // Starts at side A, so a fall before any side was recorded leads to Respawn_SideA.
    TriggerSides CurrentTriggerSide = TriggerSides::TriggerSideA;
    bool isFallingInMaelstrom = false;
    // Counts activations with a valid colour; reaching exactly 3 sets off the monster's
    // appearance.
    std::int32_t NumberOfButtonsActivated = 0;
    bool hasAlready_FinishedTheGame_Once = false;
    bool InAppReviewPopupAlreadyShown = false;
    // Seconds from one round of the interstitial timer to the next; the field below is the shorter
    // delay before the pause interstitial is allowed again.
    float Ads_DelayInSecBeforeNextInterstitial = 120.0f;
    float Ads_DelayMinimumBetweenInterstitial = 20.0f;
    bool Ads_CanShowInterstitial_Pause = false;
};
