#pragma once

#include "core/props/door_office.h"
#include "engine/base/object.h"

// The office's main door, reachable by the rest of the level.
class MainDoor_Office : public Door_Office {
public:
    static inline engine::Handle<MainDoor_Office> instance;

protected:
    void whenCreated() override;
};
