/*
 * Finds the sound before starting the routine, since the routine plays it through that handle once
 * DelayBeforeStart has passed.
 */
#include "core/ambient/delay_audio_loop_start.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void DelayAudioLoopStart::whenCreated() {
    AudioSource = gameObject().getComponent<engine::AudioSource>();
    startRoutine(PlayWithDelay());
}

engine::Routine DelayAudioLoopStart::PlayWithDelay() {
    engine::Log::info("PlayWithDelay()");
    co_await engine::waitForSeconds(DelayBeforeStart);
    AudioSource->play();
}
