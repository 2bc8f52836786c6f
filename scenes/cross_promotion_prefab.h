#pragma once

#include "engine/scene/scene.h"

class CrossPromotionManager;

namespace prefabs {

// The cross-promotion manager with its canvas, both more-games buttons and
// the window of promoted games. Whichever scene holds the first one, the run
// keeps it, so each copy carries the whole interface.
CrossPromotionManager& addCrossPromotion(engine::Scene& scene);

}  // namespace prefabs
