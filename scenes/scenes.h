#pragma once

namespace engine {
class Engine;
class GameObject;
class InputActionMap;
class Scene;
}  // namespace engine

namespace scenes {

// Registers every scene of the game under its name, and the hooks that run
// when the program loads.
void registerGame(engine::Engine& engine);

void buildStartScreen(engine::Scene& scene);
void buildMenu(engine::Scene& scene);
void buildGame(engine::Scene& scene);

// The level's player: the body at the root of the scene with its capsule
// (feet at its origin), the head-bob object at eye height and the camera
// beneath it, his on-screen controls on `canvas`, wired to the `inGame` actions.
engine::GameObject& addPlayer(engine::Scene& scene, engine::GameObject& canvas, engine::InputActionMap& inGame);

}  // namespace scenes
