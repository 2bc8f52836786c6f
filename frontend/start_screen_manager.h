#pragma once

#include "engine/scene/component.h"

// Clears the start screen from black while the advertising service starts.
class StartScreenManager : public engine::Component {
protected:
    void beforeFirstFrame() override;
};
