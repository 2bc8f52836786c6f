#pragma once

namespace engine {
class Engine;
class Scene;
}

namespace scenes {

// Registers every scene of the game under its name, and the hooks that run
// when the program loads.
void registerGame(engine::Engine& engine);

void buildStartScreen(engine::Scene& scene);
void buildMenu(engine::Scene& scene);
void buildGame(engine::Scene& scene);

}  // namespace scenes
