/*
 * Crossfades two pieces of music when the player enters: the end music rises from silence over
 * three seconds while the audio manager is told to stop the level's over one.
 */
#include "core/zones/trigger_end_music.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "level/audio_manager.h"

void TriggerEndMusic::whenCreated() { TriggerCollider = gameObject().getComponent<engine::Collider>(); }

void TriggerEndMusic::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    // Spent for the rest of the level.
    TriggerCollider->setEnabled(false);
    engine::AudioSource& music = *AudioSource_EndMusic;
    // Zeroed before play, so the fade starts from silence and not from the source's own level.
    music.setVolume(0.0f);
    music.play();
    engine::tween::volume(music, kEndMusicVolume, kEndMusicFadeSeconds);
    AudioManager::instance->StopMusic_InGame(kLevelMusicFadeSeconds);
}
