#include "core/ambient/button_spawn.h"

#include "core/game_manager.h"
#include "engine/engine.h"

// The director loads the finished flag in its own first-frame step, which
// runs before this one (its execution order is lower).
void Button_Spawn::beforeFirstFrame() {
    if (List_SpawnPositions.empty() || !List_SpawnPositions.front() || DontUseAutoSpawn) return;
    const engine::GameObject& spawn = GameManager::instance->Get_hasAlreadyFinishedTheGameOnce()
                                          ? RandomSpawnPosition()
                                          : *List_SpawnPositions.front();
    transform().setPositionAndRotation(spawn.transform().position(), spawn.transform().rotation());
}

const engine::GameObject& Button_Spawn::RandomSpawnPosition() const {
    // Only the points that are set take part; the first always is.
    std::vector<const engine::GameObject*> candidates;
    for (const auto& position : List_SpawnPositions)
        if (position) candidates.push_back(position.get());
    const int count = static_cast<int>(candidates.size());
    return *candidates[engine::Engine::current().random().index(count)];
}
