#pragma once

#include "engine/scene/scene.h"

class GameManager;

namespace prefabs {

// The places of the level around the jetty: cave, lighthouse, weather zones,
// landmark buttons, markers and end doors, props and ambient sounds.
void addWorld(engine::Scene& scene, GameManager& director, engine::GameObject& player);

}  // namespace prefabs
