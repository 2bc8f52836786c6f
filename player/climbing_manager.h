#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

class Ladder;

// Holds the player on a ladder in the climbing mode; the scene may bind it.
class ClimbingManager : public engine::Component {
public:
    static inline engine::Handle<ClimbingManager> instance;

    void GrabLadder(Ladder& obj);

protected:
    void whenCreated() override { instance = this; }
};
