#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"

// The window of the maker's other games and its two more-games buttons, one
// in the main menu and one on the end screen. The first manager of the run is
// kept across scene loads; later copies remove themselves.
class CrossPromotionManager : public engine::Component {
public:
    static inline engine::Handle<CrossPromotionManager> instance;

    engine::Handle<engine::GameObject> CrossPromotionWindow;
    engine::Handle<engine::GameObject> Button_MoreMorravineGamesMenu;
    engine::Handle<engine::GameObject> Button_MoreMorravineGamesEndGame;
    engine::Handle<engine::Canvas> Canvas_CrossPromotion;
    engine::Handle<engine::ScrollView> Rect_ContentScroll;

    void SetButtonMoreGames_InMenu_IsShowing(bool isShowing);
    void SetButtonMoreGames_EndGame_IsShowing(bool isShowing);

    void OnClickButton_OpenCrossPromotionWindow();
    void OnClickButton_Close();
    void OnClickButton_DownloadGame(std::string GameURL);

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    void BackToMenuOrEndGame();
    engine::Routine OpenLinkAfterDelay(std::string GameURL);
    void SetMoreGamesButtonsShowing(bool isShowing);
};
