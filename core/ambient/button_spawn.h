#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Places its object at the usual spawn point, or, once the game has been
// finished, at one of its spawn points chosen at random on each level load.
class Button_Spawn : public engine::Component {
public:
    bool DontUseAutoSpawn = false;
    // The spawn points' objects; the first is the usual one.
    std::vector<engine::Handle<engine::GameObject>> List_SpawnPositions;

protected:
    void beforeFirstFrame() override;

private:
    const engine::GameObject& RandomSpawnPosition() const;
};
