#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// The interaction ray. Until the ray lands it holds its on/off switch.
class SimpleInteractManager : public engine::Component {
public:
    static inline engine::Handle<SimpleInteractManager> instance;

    void SetInteractionIsEnabled(bool isEnabled) { isInteractionEnabled = isEnabled; }
    bool GetInteractionIsEnabled() const { return isInteractionEnabled; }

protected:
    void whenCreated() override { instance = this; }

private:
    bool isInteractionEnabled = false;
};
