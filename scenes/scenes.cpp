#include "scenes/scenes.h"

#include "core/global_variables_manager.h"
#include "engine/engine.h"
#include "scenes/prefabs.h"

namespace scenes {

void registerGame(engine::Engine& engine) {
    GlobalVariablesManager::RegisterProgramLoad(engine);
    engine.scenes().add("StartScreen", buildStartScreen);
    engine.scenes().add("Game", buildGame);
}

// The first scene: it brings the services that live for the whole run.
void buildStartScreen(engine::Scene& scene) {
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);
}

}  // namespace scenes
