/*
 * Offers the game's sounds through one shared instance. Callers either name a sound by calling its
 * own method, or pass a source of their own to the general fades. No fade hands back its tween, so
 * a caller cannot cancel one; starting the source again is what keeps a running fade-out from
 * stopping it. Durations and delays are in seconds.
 */
#pragma once

#include <functional>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// The one sound service of the run: the sources that outlive a scene, the two
// reverb snapshots, and fire-and-forget fades on game time. Fades on the same
// source run side by side; none stops or replaces another.
class AudioManager : public engine::Component {
public:
    // Set by the first copy to be created; later copies destroy themselves and leave it alone.
    static inline engine::Handle<AudioManager> instance;

    // The sources are public, so callers can also play them directly or hand them to the fades
    // below.
    engine::Handle<engine::AudioSource> MusicInGame;
    engine::Handle<engine::AudioSource> MusicMenu;
    engine::Handle<engine::AudioSource> Menu_Cave;
    engine::Handle<engine::AudioSource> Ambience_Cave;
    engine::Handle<engine::AudioSource> Click_Select;
    engine::Handle<engine::AudioSource> Click_Confirm;
    engine::Handle<engine::AudioSource> Click_BackCancel;
    engine::Handle<engine::AudioSource> PopupShow;
    engine::Handle<engine::AudioSource> Click_Error;
    engine::Handle<engine::AudioSource> PlayerFall;

    // ChangeReverb uses both snapshots without a check, so both must be assigned.
    engine::AudioMixerSnapshotRef AudioMixerSnapshot_LowReverb;
    engine::AudioMixerSnapshotRef AudioMixerSnapshot_HighReverb;

    void Play_Click_Select();
    void Play_Click_Confirm();
    void Play_Click_BackCancel();
    void Play_Click_Error();
    void Play_PopupShow();

    void ChangeReverb(bool isHighReverb);

    // Does nothing when the source is already playing; FadeOutAudio does nothing when it is not.
    void FadeInAudio(engine::AudioSource& AudioSourceToFadeIn, float VolumeToReach, float FadeDuration);
    void FadeOutAudio(engine::AudioSource& AudioSourceToFadeOut, float FadeDuration);

    // The area fades change baseVolume and leave the AudioSource's own volume to others.
    void FadeIn_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach, float FadeDuration);
    void FadeOut_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float FadeDuration);
    void Set_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach, float FadeDuration);

    // The target volume counts only when the music is not yet playing; a call during play changes
    // nothing.
    void PlayMusic_InGame(float VolumeToReach);
    void StopMusic_InGame(float FadeDuration);
    void DecreaseVolumeMusic_InGame();
    // The delay postpones the start of the rise, which then takes kInGameDuckSeconds.
    void IncreaseVolumeMusic_InGame(float Delay);

    void PlayMusic_Menu();
    void StopMusic_Menu();

protected:
    void whenCreated() override;

private:
    static constexpr float kReverbTransitionSeconds = 1.0f;
    static constexpr float kMusicFadeInSeconds = 0.1f;
    static constexpr float kMenuMusicFadeOutSeconds = 1.0f;
    // The in-game music drops to 0.3 and returns to 1.0, taking half a second each way.
    static constexpr float kInGameDuckVolume = 0.3f;
    static constexpr float kInGameDuckSeconds = 0.5f;

    static void FadeVolumeThenStop(engine::AudioSource& source, float FadeDuration);
    // Must be called as the fade starts, because it notes the play count at that moment.
    static std::function<void()> StopUnlessReplayed(engine::AudioSource& source);
    static engine::TweenRef TweenBaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach,
                                            float FadeDuration);
    static engine::AudioSource* SourceOf(const engine::AreaAudioSource& AreaAudioSource);
};
