// The director's cave and lighthouse hooks: weather, ambience and mix by zone.
#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/rain_fx.h"
#include "level/audio_manager.h"
#include "player/rubber_boat_controller.h"

namespace {
constexpr float kOutdoorFadeSeconds = 2.0f;
constexpr float kCaveAmbienceVolume = 1.0f;
constexpr float kCaveAmbienceFadeSeconds = 0.5f;
constexpr float kCaveReflectionIntensity = 0.5f;
constexpr float kOpenAirReflectionIntensity = 1.0f;
constexpr float kLighthouseAmbienceFactor = 0.5f;
constexpr float kLighthouseMixSeconds = 1.0f;
}  // namespace

// Pairs each open-air source with the volume it returns to, so that all four zone hooks treat the
// same three sounds. It dereferences the three source handles, which must be set before a hook
// runs.
std::array<GameManager::OutdoorAmbience, 3> GameManager::OutdoorAmbiences() const {
    return {{{*AreaAudio_SoftWind, Original_BaseVolume_SoftWind},
             {*AreaAudio_WaterFlowing, Original_BaseVolume_WaterFlowing},
             {*AreaAudio_RainExterior, Original_BaseVolume_RainExterior}}};
}

// Switches the rain at the front entrance together with the systems in the inside-cave list. The
// list may be empty, but each handle in it must be set.
void GameManager::SetCaveRainFX_IsPlaying(bool isPlaying) {
    const auto set = [isPlaying](engine::ParticleSystem& rain) { isPlaying ? rain.play() : rain.stop(); };
    set(*RainFX_FrontCaveEntrance);
    for (const auto& rain : ListRainFX_WhenInsideCave) set(*rain);
}

// ExitCave reverses each step taken here, so a step added to one needs its counterpart in the
// other.
void GameManager::EnterCave() {
    AudioManager& audio = *AudioManager::instance;
    Cave_ExteriorWalls->setActive(false);
    for (const OutdoorAmbience& outdoor : OutdoorAmbiences())
        audio.FadeOut_AreaAudio_BaseVolume(outdoor.source, kOutdoorFadeSeconds);
    audio.FadeInAudio(*audio.Ambience_Cave, kCaveAmbienceVolume, kCaveAmbienceFadeSeconds);
    SetCaveRainFX_IsPlaying(true);
    // Besides stopping the main rain, this disables its FollowPlayer; the cave's own rain systems
    // have just been started in its place.
    RainFX::instance->SetMainRainFX_IsEnabled(false);
    RubberBoatController::instance->SetReflectionProbeIntensity(kCaveReflectionIntensity);
}

void GameManager::ExitCave() {
    AudioManager& audio = *AudioManager::instance;
    Cave_ExteriorWalls->setActive(true);
    // Fades towards the stored original volumes rather than the current ones, so repeated visits
    // cannot make the levels drift.
    for (const OutdoorAmbience& outdoor : OutdoorAmbiences())
        audio.FadeIn_AreaAudio_BaseVolume(outdoor.source, outdoor.originalBaseVolume, kOutdoorFadeSeconds);
    audio.FadeOutAudio(*audio.Ambience_Cave, kCaveAmbienceFadeSeconds);
    SetCaveRainFX_IsPlaying(false);
    RainFX::instance->SetMainRainFX_IsEnabled(true);
    RubberBoatController::instance->SetReflectionProbeIntensity(kOpenAirReflectionIntensity);
}

// The flag is ignored, so an entry from the balcony sets the same state as any other. After a
// balcony exit the tower rain is still on and is simply asked to play again.
void GameManager::OnEnterLightHouse(bool /*isBalcony*/) {
    AudioManager& audio = *AudioManager::instance;
    RainFX::instance->SetMainRainFX_IsEnabled(false);
    // The factor applies to the stored volume: an original of 0.8 becomes 0.4 on each entry, never
    // 0.2 on a second one.
    for (const OutdoorAmbience& outdoor : OutdoorAmbiences())
        audio.Set_AreaAudio_BaseVolume(outdoor.source, outdoor.originalBaseVolume * kLighthouseAmbienceFactor,
                                       kLighthouseMixSeconds);
    audio.AudioMixerSnapshot_HighReverb->transitionTo(kLighthouseMixSeconds);
    RainFX_Follow_Vertical_LighthouseFX->play();
    RainFX_Follow_Vertical_Lighthouse->SetIsEnabled(true);
}

// Main rain, ambience and reverb are restored on either kind of exit. Only the tower rain depends
// on the flag, so steps common to both must stay above the early return.
void GameManager::OnExitLightHouse(bool isBalcony) {
    AudioManager& audio = *AudioManager::instance;
    RainFX::instance->SetMainRainFX_IsEnabled(true);
    for (const OutdoorAmbience& outdoor : OutdoorAmbiences())
        audio.Set_AreaAudio_BaseVolume(outdoor.source, outdoor.originalBaseVolume, kLighthouseMixSeconds);
    audio.AudioMixerSnapshot_LowReverb->transitionTo(kLighthouseMixSeconds);
    // The balcony is still out in the rain that falls past the tower.
    if (isBalcony) return;
    RainFX_Follow_Vertical_LighthouseFX->stop();
    RainFX_Follow_Vertical_Lighthouse->SetIsEnabled(false);
}
