/*
 * Has the engine run Init at program load, which sets the shared state to None.
 */
#include "level/global_variables_manager.h"

#include "engine/engine.h"

void GlobalVariablesManager::RegisterProgramLoad(engine::Engine& engine) { engine.onProgramLoad(&Init); }

void GlobalVariablesManager::Init() { CurrentGameState = GameState::None; }
