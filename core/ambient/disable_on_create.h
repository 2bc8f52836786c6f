#pragma once

#include "engine/scene/component.h"

// Switches its object off as soon as the object is created.
class DisableOnCreate : public engine::Component {
public:
    bool NotActive = false;

protected:
    void whenCreated() override;
};
