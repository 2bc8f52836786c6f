#pragma once

#include <string>

#include "engine/scene/component.h"

// Sits on a promoted game's download button and hands its store link on.
class Button_CrossPromotion_Download : public engine::Component {
public:
    std::string Game_URL;

    void OnClick();
};
