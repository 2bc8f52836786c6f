#include "frontend/options_manager.h"

#include "engine/engine.h"

engine::Routine OptionsManager::ForceChangeGraphicsLevel_FixGhosting() {
    engine::QualitySettings& quality = engine::Engine::current().quality();
    const int remembered = quality.level();
    quality.setLevel(0);
    co_await engine::nextFrame();
    quality.setLevel(remembered);
}
