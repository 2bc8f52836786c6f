#pragma once

#include "engine/scene/scene.h"

class GameManager;

namespace prefabs {

// The places of the level, each around its anchor: the shore with the jetty
// and the office, the lighthouse, the cave, the coral labyrinth with the
// maelstrom, the end area with the monster, and the sea with its edges.
void addWorld(engine::Scene& scene, GameManager& director, engine::GameObject& player);

}  // namespace prefabs
