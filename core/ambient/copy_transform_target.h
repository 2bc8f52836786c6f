#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Takes another object's place and orientation once, when the level starts.
class CopyTransformTarget : public engine::Component {
public:
    // The target's object; its transform is what is copied.
    engine::Handle<engine::GameObject> Target;

protected:
    void beforeFirstFrame() override;
};
