/*
 * Copies the player's position, axis by axis, and on request his heading onto this object each
 * frame, once SetIsEnabled has switched it on and a player was found at start-up.
 */
#include "core/follow_player.h"

#include "player/player_manager.h"

void FollowPlayer::whenCreated() { ThisTransform = &transform(); }

void FollowPlayer::beforeFirstFrame() {
    if (PlayerManager::instance) Player = &PlayerManager::instance->gameObject();
}

void FollowPlayer::everyFrame() {
    if (!isEnabled || !Player) return;
    const engine::Transform& player = Player->transform();
    glm::vec3 p = ThisTransform->position();
    const glm::vec3 target = player.position();
    // With the default (1, 0, 1), x and z are copied while y keeps its own value.
    for (int axis = 0; axis < 3; ++axis)
        if (AxisToFollow[axis] > 0.0f) p[axis] = target[axis];
    ThisTransform->setPosition(p);
    if (FollowRotation) {
        // Its own tilt, the player's heading.
        const glm::vec3 own = ThisTransform->eulerAngles();
        ThisTransform->setEulerAngles({own.x, player.eulerAngles().y, own.z});
    }
}
