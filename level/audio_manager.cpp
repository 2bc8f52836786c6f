/*
 * Plays interface sounds, music and area ambience, and fades them with tweens. Plain sources are
 * faded by their own volume, area sources by baseVolume through TweenBaseVolume. Each fade-out
 * that ends in a stop takes its callback from StopUnlessReplayed, which spares a source started
 * again in the meantime. The calls return at once, and the tweens do the rest over the following
 * frames.
 */
#include "level/audio_manager.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

// The first copy created becomes the instance and survives scene loads. A later one returns before
// it can take over the handle, so callers keep reaching the same sources.
void AudioManager::whenCreated() {
    if (instance) {
        // A later scene's copy: its sources go with it and never serve a caller.
        engine::Engine::current().destroy(gameObject());
        return;
    }
    instance = this;
    engine::Engine::current().keepAcrossSceneLoads(gameObject());
}

// These handles are used without a check, so each source must be assigned before its method is
// called.
void AudioManager::Play_Click_Select() { Click_Select->play(); }
void AudioManager::Play_Click_Confirm() { Click_Confirm->play(); }
void AudioManager::Play_Click_BackCancel() { Click_BackCancel->play(); }
void AudioManager::Play_Click_Error() { Click_Error->play(); }
void AudioManager::Play_PopupShow() { PopupShow->play(); }

void AudioManager::ChangeReverb(bool isHighReverb) {
    const auto& snapshot = isHighReverb ? AudioMixerSnapshot_HighReverb : AudioMixerSnapshot_LowReverb;
    snapshot->transitionTo(kReverbTransitionSeconds);
}

// A source that is already playing is left as it is, whatever its volume. Otherwise the volume is
// zeroed before play, so the sound does not start with a burst at its old level.
void AudioManager::FadeInAudio(engine::AudioSource& AudioSourceToFadeIn, float VolumeToReach, float FadeDuration) {
    if (AudioSourceToFadeIn.isPlaying()) return;
    AudioSourceToFadeIn.setVolume(0.0f);
    AudioSourceToFadeIn.play();
    engine::tween::volume(AudioSourceToFadeIn, VolumeToReach, FadeDuration);
}

void AudioManager::FadeOutAudio(engine::AudioSource& AudioSourceToFadeOut, float FadeDuration) {
    if (!AudioSourceToFadeOut.isPlaying()) return;
    FadeVolumeThenStop(AudioSourceToFadeOut, FadeDuration);
}

void AudioManager::FadeIn_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach,
                                               float FadeDuration) {
    // Unlike FadeInAudio, this has no check for a playing source: each call starts again from
    // zero.
    AreaAudioSource.baseVolume = 0.0f;
    SourceOf(AreaAudioSource)->play();
    TweenBaseVolume(AreaAudioSource, VolumeToReach, FadeDuration);
}

void AudioManager::FadeOut_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float FadeDuration) {
    engine::AudioSource& source = *SourceOf(AreaAudioSource);
    TweenBaseVolume(AreaAudioSource, 0.0f, FadeDuration)->onComplete(StopUnlessReplayed(source));
}

// Moves the level only; it neither starts nor stops the source, even when the target is zero.
void AudioManager::Set_AreaAudio_BaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach,
                                            float FadeDuration) {
    TweenBaseVolume(AreaAudioSource, VolumeToReach, FadeDuration);
}

void AudioManager::PlayMusic_InGame(float VolumeToReach) {
    if (MusicInGame->isPlaying()) return;
    MusicInGame->setVolume(0.0f);
    MusicInGame->play();
    engine::tween::volume(*MusicInGame, VolumeToReach, kMusicFadeInSeconds);
}

void AudioManager::StopMusic_InGame(float FadeDuration) { FadeVolumeThenStop(*MusicInGame, FadeDuration); }

void AudioManager::DecreaseVolumeMusic_InGame() {
    engine::tween::volume(*MusicInGame, kInGameDuckVolume, kInGameDuckSeconds);
}

void AudioManager::IncreaseVolumeMusic_InGame(float Delay) {
    // Rises to a fixed 1.0 once the delay has passed, undoing the dip to kInGameDuckVolume.
    engine::tween::volume(*MusicInGame, 1.0f, kInGameDuckSeconds)->setDelay(Delay);
}

void AudioManager::PlayMusic_Menu() {
    if (MusicMenu->isPlaying()) return;
    MusicMenu->play();
    // The fade begins at the volume the source has now, which is zero after a completed
    // StopMusic_Menu.
    engine::tween::volume(*MusicMenu, 1.0f, kMusicFadeInSeconds);
}

void AudioManager::StopMusic_Menu() { FadeVolumeThenStop(*MusicMenu, kMenuMusicFadeOutSeconds); }

void AudioManager::FadeVolumeThenStop(engine::AudioSource& source, float FadeDuration) {
    engine::tween::volume(source, 0.0f, FadeDuration)->onComplete(StopUnlessReplayed(source));
}

std::function<void()> AudioManager::StopUnlessReplayed(engine::AudioSource& source) {
    // A fade-out must not silence a sound that was started again while it ran
    // (leaving the cave soon after entering it restarts the outdoor ambience).
    const engine::Handle<engine::AudioSource> handle(source);
    // If the count is 3 when the fade starts and a replay makes it 4, the callback sees 4 against
    // 3 and leaves the sound playing. The handle also covers a source destroyed before the fade
    // ends.
    const int playsAtFadeStart = source.playCount();
    return [handle, playsAtFadeStart] {
        if (handle && handle->playCount() == playsAtFadeStart) handle->stop();
    };
}

engine::TweenRef AudioManager::TweenBaseVolume(engine::AreaAudioSource& AreaAudioSource, float VolumeToReach,
                                               float FadeDuration) {
    // The two functions hold a plain pointer, valid only while the component exists; the handle
    // passed last tells the tween which object it belongs to.
    engine::AreaAudioSource* area = &AreaAudioSource;
    return engine::tween::value([area] { return area->baseVolume; }, [area](float v) { area->baseVolume = v; },
                                VolumeToReach, FadeDuration, engine::Handle<engine::Object>(AreaAudioSource));
}

// Callers dereference the result directly, so an area source must share its game object with an
// AudioSource.
engine::AudioSource* AudioManager::SourceOf(const engine::AreaAudioSource& AreaAudioSource) {
    return AreaAudioSource.gameObject().getComponent<engine::AudioSource>();
}
