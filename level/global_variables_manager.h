#pragma once

#include "engine/base/object.h"
#include "engine/scene/game_object.h"
#include "level/game_state.h"

namespace engine {
class Engine;
}

// The app-wide state that scenes hand to each other. No instances.
class GlobalVariablesManager {
public:
    GlobalVariablesManager() = delete;

    static inline GameState CurrentGameState = GameState::None;
    // The player camera's object; its transform is the camera's.
    static inline engine::Handle<engine::GameObject> PlayerCamera;

    // Registers Init to run once when the program loads.
    static void RegisterProgramLoad(engine::Engine& engine);

private:
    static void Init();
};
