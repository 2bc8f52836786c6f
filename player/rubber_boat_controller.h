#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

// The rubber boat. Until paddling lands it offers its boarding event.
class RubberBoatController : public engine::Component {
public:
    static inline engine::Handle<RubberBoatController> instance;

    // Raised at the end of every boarding.
    engine::Event OnUseRubberBoat;

protected:
    void whenCreated() override { instance = this; }
};
