#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

// The window of the maker's other games and its more-games buttons. The first
// manager of the run is kept across scene loads; later copies remove themselves.
// Until the window lands it shows and hides the end screen's button.
class CrossPromotionManager : public engine::Component {
public:
    static inline engine::Handle<CrossPromotionManager> instance;

    engine::Handle<engine::GameObject> Button_MoreMorravineGamesEndGame;
    engine::Handle<engine::Canvas> Canvas_CrossPromotion;

    void SetButtonMoreGames_EndGame_IsShowing(bool isShowing);

protected:
    void whenCreated() override;
};
