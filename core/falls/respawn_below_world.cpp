/*
 * Watches the player's height each frame and, below BelowWorldY, has the director run its fall
 * routine towards the nearest safe spot. The flag isRespawning limits this to one start per fall,
 * and rearms once the player is back above the limit.
 */
#include "core/falls/respawn_below_world.h"

#include <limits>

#include "core/game_manager.h"
#include "player/player_manager.h"

void RespawnBelowWorld::everyFrame() {
    const PlayerManager* player = PlayerManager::instance.get();
    GameManager* director = GameManager::instance.get();
    if (player == nullptr || director == nullptr) return;
    const glm::vec3 at = player->transform().position();
    if (at.y >= BelowWorldY) {
        isRespawning = false;
        return;
    }
    if (isRespawning) return;
    const engine::Handle<engine::GameObject>* spot = NearestSafeSpot(at);
    // The flag is still false here, so the search is repeated next frame.
    if (spot == nullptr) return;
    isRespawning = true;
    director->startRoutine(director->OnEnterTriggerPlayerFall_InHole(*spot));
}

// Ignores height and compares squared distances; on a tie the earlier spot wins. The result points
// into SafeSpots, so it holds only while that list is unchanged.
const engine::Handle<engine::GameObject>* RespawnBelowWorld::NearestSafeSpot(glm::vec3 from) const {
    const engine::Handle<engine::GameObject>* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& spot : SafeSpots) {
        if (!spot) continue;
        glm::vec3 offset = spot->transform().position() - from;
        offset.y = 0.0f;
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = &spot;
        }
    }
    return nearest;
}
