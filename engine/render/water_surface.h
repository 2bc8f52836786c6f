#pragma once

#include "engine/scene/component.h"

namespace engine {

// The sea: drawn as waves around the camera out to the horizon, at its
// object's height, in the colour of the renderer beside it (when there is one).
class WaterSurface : public Component {
public:
    float waveHeight = 0.25f;  // metres from crest to the still water line
};

}  // namespace engine
