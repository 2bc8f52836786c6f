#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// The pause menu. Until it lands it shows and hides its button.
class PauseManager : public engine::Component {
public:
    static inline engine::Handle<PauseManager> instance;

    engine::Handle<engine::GameObject> CanvasPause;
    engine::Handle<engine::GameObject> Button_Pause;

    void SetButtonPauseIsShowing(bool isShowing);

protected:
    void whenCreated() override { instance = this; }
};
