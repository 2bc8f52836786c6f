#include "scenes/scenes.h"

#include "core/global_variables_manager.h"
#include "engine/engine.h"

namespace scenes {

void registerGame(engine::Engine& engine) {
    GlobalVariablesManager::RegisterProgramLoad(engine);
    engine.scenes().add("StartScreen", buildStartScreen);
    engine.scenes().add("Menu", buildMenu);
    engine.scenes().add("Game", buildGame);
}

}  // namespace scenes
