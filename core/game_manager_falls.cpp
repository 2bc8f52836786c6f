/*
 * Plays the falls as timed routines that take control away, fade to black, move the player or the
 * boat unseen, then fade back and return control. The hole moves the player to the point handed in
 * by its trigger; the maelstrom and the labyrinth's exit move the boat to the point of the side
 * last recorded. The wait after each fade to black must outlast that fade, or the jump would be
 * seen.
 */
#include "core/cam_fx_manager.h"
#include "core/game_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"

namespace {
constexpr float kFallShakeStrength = 2.0f;

RubberBoatController& boat() { return *RubberBoatController::instance; }
FadeManager& fader() { return *FadeManager::instance; }
void setPlayerMovement(bool isEnabled) { PlayerManager::instance->SetPlayerMovement(isEnabled); }
void setLandingAudio(bool isEnabled) { PlayerMovement::instance->SetCanPlayLandingAudioIsEnabled(isEnabled); }
void shakeLong() { CamFXManager::instance->ShakeCamera(kFallShakeStrength, true); }
}  // namespace

void GameManager::SetTriggerSide_CoralLabyrinth(TriggerSides NewSide) { CurrentTriggerSide = NewSide; }

engine::Handle<engine::GameObject> GameManager::GetCorrectRespawnSide() const {
    switch (CurrentTriggerSide) {
        case TriggerSides::TriggerSideB: return Respawn_SideB;
        case TriggerSides::TriggerSideC: return Respawn_SideC;
        case TriggerSides::TriggerSideD: return Respawn_SideD;
        // Side A, and any value that scene data set outside the four sides.
        default: return Respawn_SideA;
    }
}

void GameManager::TeleportBoatToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation) {
    RubberBoatController& rubberBoat = boat();
    // Runs on the boat, and this call returns without waiting for it; the callers allow it 0.5 or
    // 1 second before they fade back.
    rubberBoat.startRoutine(rubberBoat.TeleportRubberBoatWithRotation(SpawnPosition, SpawnRotation));
}

// The handle is taken by value, so the routine has its own copy throughout its waits.
engine::Routine GameManager::OnEnterTriggerPlayerFall_InHole(engine::Handle<engine::GameObject> RespawnTransform) {
    // No landing footstep at the respawn point until the screen clears.
    setLandingAudio(false);
    AudioManager::instance->PlayerFall->play();
    co_await engine::waitForSeconds(0.2f);

    setPlayerMovement(false);
    fader().FadeToBlack(0.2f);
    // The screen is black after 0.2 seconds, so the move comes about 2.3 seconds into the dark.
    co_await engine::waitForSeconds(2.5f);

    const engine::Transform& respawn = RespawnTransform->transform();
    TeleportPlayerToPositionAndRotation(respawn.position(), respawn.rotation());
    co_await engine::nextFrame();

    setPlayerMovement(true);
    co_await engine::waitForSeconds(0.2f);

    fader().FadeToWhite(0.75f);
    setLandingAudio(true);
}

engine::Routine GameManager::OnEnterTriggerPlayerFall_InMaelstorm() {
    // The sequence takes about 2.5 seconds (0.5 + 1.5 + 0.5); an entry during that time ends here.
    if (isFallingInMaelstrom) co_return;
    isFallingInMaelstrom = true;
    AudioSource_OneShot->playOneShot(DeathByMaelstrom);
    boat().SetIsControllingRubberBoat(false);
    shakeLong();
    co_await engine::waitForSeconds(0.5f);

    fader().FadeToBlack(0.4f);
    co_await engine::waitForSeconds(1.5f);

    // The side is read only now, so one recorded during the waits still counts.
    const engine::Transform& respawn = GetCorrectRespawnSide()->transform();
    TeleportBoatToPositionAndRotation(respawn.position(), respawn.rotation());
    co_await engine::waitForSeconds(0.5f);

    fader().FadeToWhite(1.0f);
    boat().SetIsControllingRubberBoat(true);
    // The guard stays up one frame longer than the loss of control, so an entry in between is
    // still ignored.
    co_await engine::nextFrame();
    isFallingInMaelstrom = false;
}

void GameManager::Start_AutoExit_CoralLabyrinth() { startRoutine(AutoExit_CoralLabyrinth()); }

engine::Routine GameManager::AutoExit_CoralLabyrinth() {
    boat().SetCanDisembark(false);
    co_await engine::nextFrame();

    boat().SetIsControllingRubberBoat(false);
    AudioSource_OneShot->playOneShot(DeathByMaelstrom);
    shakeLong();
    co_await engine::waitForSeconds(0.6f);

    fader().FadeToBlack(1.0f);
    co_await engine::waitForSeconds(2.0f);

    // The boat leaves facing away from the point, out of the labyrinth.
    const engine::Transform& respawn = GetCorrectRespawnSide()->transform();
    // If the point faces +z, the boat is turned to face -z.
    TeleportBoatToPositionAndRotation(respawn.position(), engine::lookRotation(-respawn.forward(), engine::kWorldUp));
    co_await engine::waitForSeconds(1.0f);

    fader().FadeToWhite(1.0f);
    boat().SetIsControllingRubberBoat(true);
}
