#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

class FollowPlayer;

// The level's director: prepares the level, runs its start-up and offers the
// teleports that falls, ladders and the developer tools use.
class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> instance;

    float Fog_StartDistance_Low = 0.0f;
    float Fog_EndDistance_Low = 0.0f;

    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::GameObject> StartSpawn_Player;
    engine::Handle<engine::GameObject> StartSpawn_RubberBoat;
    engine::ShaderVariantCollectionRef ShaderVariantCollection;

    engine::Handle<engine::GameObject> InGameUI;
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

    engine::Handle<engine::AreaAudioSource> AreaAudio_SoftWind;
    engine::Handle<engine::AreaAudioSource> AreaAudio_WaterFlowing;
    engine::Handle<engine::AreaAudioSource> AreaAudio_RainExterior;

    engine::Handle<engine::ParticleSystem> RainFX_Follow_Vertical_LighthouseFX;

    bool PlayFromSceneViewPosition = false;
    bool ShowTestAds_InEditor = false;

    int executionOrder() const override { return -100; }  // before the spawn points read the saved flags

    void TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation);
    void TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition);
    bool Get_hasAlreadyFinishedTheGameOnce() const { return hasAlready_FinishedTheGame_Once; }
    bool Get_isInEditor_And_CannotShowAds() const;

    bool Get_Ads_CanShowInterstitial_Pause() const { return Ads_CanShowInterstitial_Pause; }
    void SetAds_CanShowInterstitial_Pause_ToTrue() { Ads_CanShowInterstitial_Pause = true; }

    void SetFogParameters_SetIsLowFog(bool isLowFog);

    bool GetInAppReviewPopupAlreadyShown() const { return InAppReviewPopupAlreadyShown; }

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void whenDestroyed() override;

private:
    engine::Routine StartGame();
    engine::Routine AutomaticShowInterstitial();
    void OnFirstTimeUseRubberBoat();

    bool StartsFromStartPoints() const;
    void PlaceAtStartPoints();
    void PlaceBoatBeforePlayer();
    void SetPlayerControllerEnabled(bool isEnabled);
    void StartAmbience();

    float Fog_StartDistance_Original = 0.0f;
    float Fog_EndDistance_Original = 0.0f;
    engine::Handle<engine::AudioSource> AudioSource_OneShot;
    float Original_BaseVolume_SoftWind = 0.0f;
    float Original_BaseVolume_WaterFlowing = 0.0f;
    float Original_BaseVolume_RainExterior = 0.0f;
    float TimerAdsInterstitial = 0.0f;
    engine::Handle<::FollowPlayer> RainFX_Follow_Vertical_Lighthouse;
    bool hasAlready_FinishedTheGame_Once = false;
    bool InAppReviewPopupAlreadyShown = false;
    float Ads_DelayInSecBeforeNextInterstitial = 120.0f;
    float Ads_DelayMinimumBetweenInterstitial = 20.0f;
    bool Ads_CanShowInterstitial_Pause = false;
};
