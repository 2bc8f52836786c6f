/*
 * Connects the game to the engine at start-up: it runs the program-load hook, gives the shared
 * clip bank clipSound as its recipe book, then registers builder functions by scene name without
 * calling them here.
 */
#include "scenes/scenes.h"

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "level/global_variables_manager.h"
#include "scenes/clip_bank.h"

namespace scenes {

// The developer variants of the level (game_dev_scene.cpp).
void buildGameDev(engine::Scene& scene);
void buildGameTestRun(engine::Scene& scene);

void registerGame(engine::Engine& engine) {
    GlobalVariablesManager::RegisterProgramLoad(engine);
    engine::ClipBank::shared().setRecipeBook(&clipSound);
    engine.scenes().add("StartScreen", buildStartScreen);
    engine.scenes().add("Menu", buildMenu);
    engine.scenes().add("Game", buildGame);
    engine.scenes().add("GameDev", buildGameDev);
    engine.scenes().add("GameTestRun", buildGameTestRun);
}

}  // namespace scenes
