#pragma once

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

class OptionsManager;
class PauseManager;

namespace prefabs {

struct PauseAndOptions {
    PauseManager& pause;
    OptionsManager& options;
};

// The pause button and menu over the level, and the options window that the
// menu opens. The pause makes `inGameInterface` transparent and inert.
PauseAndOptions addPauseAndOptions(engine::Scene& scene, engine::Handle<engine::CanvasGroup> inGameInterface);

}  // namespace prefabs
