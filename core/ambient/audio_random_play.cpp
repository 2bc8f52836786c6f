/*
 * Loops in a routine that waits for a random time and then plays the sound. SetIsEnabled stops the
 * running loop before it starts another, so two never overlap.
 */
#include "core/ambient/audio_random_play.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

void AudioRandomPlay::whenCreated() { AudioSource = gameObject().getComponent<engine::AudioSource>(); }

void AudioRandomPlay::beforeFirstFrame() {
    if (isEnabled) SetIsEnabled(true);
}

void AudioRandomPlay::SetIsEnabled(bool _isEnabled) {
    isEnabled = _isEnabled;
    if (Routine_PlayRandom) stopRoutine(Routine_PlayRandom);
    Routine_PlayRandom = {};
    // On an inactive object only the flag is stored, and no loop starts.
    if (isEnabled && gameObject().activeInHierarchy()) Routine_PlayRandom = startRoutine(PlayRandom());
}

engine::Routine AudioRandomPlay::PlayRandom() {
    for (;;) {
        const float delay = engine::Engine::current().random().range(MinDelay, MaxDelay);
        co_await engine::waitForSeconds(delay);
        // A sound still playing is left to finish.
        if (!AudioSource->isPlaying()) AudioSource->play();
    }
}
