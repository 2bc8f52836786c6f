#include "player/ladder.h"

#include <glm/glm.hpp>

#include "level/fade_manager.h"
#include "level/level_director.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/simple_interact_manager.h"

namespace {
// Control and the interaction ray go off and come back together, so that no
// press lands on something at the exit while the player is being moved.
void setPlayerControl(bool isEnabled) {
    PlayerManager::instance->SetPlayerMovement(isEnabled);
    SimpleInteractManager::instance->SetInteractionIsEnabled(isEnabled);
}
}  // namespace

// Equal distances give the bottom exit.
const engine::Transform& Ladder::FartherExit(glm::vec3 from) const {
    const engine::Transform& top = TopExit->transform();
    const engine::Transform& bottom = BottomExit->transform();
    return glm::distance(from, top.position()) > glm::distance(from, bottom.position()) ? top : bottom;
}

engine::Routine Ladder::UseLadder() {
    if (isClimbing) co_return;
    isClimbing = true;
    setPlayerControl(false);
    FadeManager::instance->FadeToBlack(0.3f);
    co_await engine::waitForSeconds(0.3f);

    AudioSource_Ladder->play();
    co_await engine::waitForSeconds(1.3f);

    const engine::Transform& exit = FartherExit(PlayerMovement::instance->transform().position());
    LevelDirector::instance->TeleportPlayerToPositionAndRotation(exit.position(), exit.rotation());
    FadeManager::instance->FadeToWhite(0.3f);
    co_await engine::waitForSeconds(0.1f);

    setPlayerControl(true);
    co_await engine::nextFrame();

    PlayerMovement& movement = *PlayerMovement::instance;
    const engine::AudioSource* footsteps = movement.AudioSource_Footsteps.get();
    if (footsteps == nullptr || !footsteps->isPlaying()) movement.PlayFootstep();
    isClimbing = false;
}
