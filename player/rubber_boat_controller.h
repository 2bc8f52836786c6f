#pragma once

#include "engine/base/object.h"
#include "engine/render/reflection_probe.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

// The rubber boat. Until paddling lands it offers its boarding event.
class RubberBoatController : public engine::Component {
public:
    static inline engine::Handle<RubberBoatController> instance;

    engine::Handle<engine::ReflectionProbe> ReflectionProbe;

    bool isControllingRubberBoat = false;

    // Raised at the end of every boarding.
    engine::Event OnUseRubberBoat;

    void SetReflectionProbeIntensity(float intensity);
    void SetIsControllingRubberBoat(bool isControlling) { isControllingRubberBoat = isControlling; }

protected:
    void whenCreated() override { instance = this; }

private:
    static constexpr float kReflectionTweenSeconds = 0.2f;
};
