#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// A boat volume at the level's edge. The boat passes it unchanged; the
// target is kept for the scene.
class EdgeTeleporter : public engine::Component {
public:
    engine::Handle<engine::GameObject> teleportTarget;
};
