/*
 * Builds the cross-promotion interface as one tree of objects under a root, and gives the manager
 * on that root pointers to the parts it works with. The window is filled from a table of games,
 * one row per entry. Clicks reach the manager, or a row's download component, through handles that
 * are tested at click time. The canvas is left disabled and the two opening buttons and the window
 * inactive, so a scene starts with none of it in view.
 */
#include "scenes/cross_promotion_prefab.h"

#include <array>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "frontend/button_cross_promotion_download.h"
#include "frontend/cross_promotion_manager.h"
#include "scenes/interface_pieces.h"

namespace prefabs {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::ScreenRect;

// Higher than the 0, 5 and 20 of the level's canvases and the 40 of the developers' ones.
constexpr int kCrossPromotionSortOrder = 50;
// Both opening buttons use this place, so they would lie on top of each other if shown together.
constexpr ScreenRect kMoreGamesRect{{0.82f, 0.04f}, {0.96f, 0.14f}};
constexpr ScreenRect kWindowRect{{0.15f, 0.1f}, {0.85f, 0.9f}};
constexpr ScreenRect kListRect{{0.18f, 0.14f}, {0.82f, 0.78f}};
constexpr ScreenRect kTitleRect{{0.18f, 0.8f}, {0.66f, 0.88f}};
constexpr ScreenRect kCloseRect{{0.68f, 0.81f}, {0.83f, 0.88f}};
constexpr glm::vec4 kListColor{0.14f, 0.17f, 0.22f, 1.0f};
constexpr glm::vec4 kPictureColor{0.3f, 0.45f, 0.55f, 1.0f};
constexpr float kRowTop = 0.76f;
constexpr float kRowHeight = 0.18f;
// A pitch of 0.2 with a height of 0.18 leaves a gap of 0.02. Three rows have their tops at 0.76,
// 0.56 and 0.36, and the last ends at 0.18, above the list's lower edge at 0.14; a fourth would
// end at -0.02.
constexpr float kRowPitch = 0.2f;

struct PromotedGame {
    const char* name;
    const char* title;
    const char* url;
};

constexpr std::array kPromotedGames{
    PromotedGame{"TidalLantern", "Tidal Lantern", "https://example.com/games/tidal-lantern"},
    PromotedGame{"GullRockKeeper", "Gull Rock Keeper", "https://example.com/games/gull-rock-keeper"},
    PromotedGame{"FogboundHarbour", "Fogbound Harbour", "https://example.com/games/fogbound-harbour"},
};

GameObject& addButton(Scene& scene, std::string name, GameObject& parent, ScreenRect rect, std::string term,
                      std::function<void()> onClick) {
    // The qualifier is needed: inside this namespace the bare name finds this function, which
    // hides the shared helper.
    engine::Button& button = prefabs::addButton(scene, std::move(name), parent, rect, std::move(term));
    button.onClick.push_back(std::move(onClick));
    return button.gameObject();
}

std::function<void()> calling(CrossPromotionManager& manager, void (CrossPromotionManager::*operation)()) {
    const engine::Handle<CrossPromotionManager> handle(manager);
    // Both captures are copies, since the locals are gone by the time of a click.
    return [handle, operation] {
        if (handle) (handle.get()->*operation)();
    };
}

// Rows count from 0 downwards, with y growing upwards: row 1 has its top at 0.76 - 0.2 = 0.56 and
// its bottom at 0.38.
ScreenRect rowRect(std::size_t row, float left, float right) {
    const float top = kRowTop - kRowPitch * static_cast<float>(row);
    return {{left, top - kRowHeight}, {right, top}};
}

// The columns run from 0.2 to 0.8 in the same coordinates as the list's own rect, not relative to
// it, so moving the list means moving them too.
void addPromotedGame(Scene& scene, GameObject& list, std::size_t row, const PromotedGame& game) {
    GameObject& entry = scene.createObject(std::string("Game_") + game.name, &list);
    prefabs::addPanel(scene, std::string("Picture_") + game.name, entry, rowRect(row, 0.2f, 0.36f), kPictureColor);
    // A game's title is its name in every language.
    engine::Text& title = prefabs::addLabel(scene, "Title", entry, rowRect(row, 0.37f, 0.61f), {});
    title.setText(game.title);
    title.alignment = engine::TextAlignment::Left;
    engine::Button& download =
        prefabs::addButton(scene, "Button_Download", entry, rowRect(row, 0.62f, 0.8f), "CrossPromotion_DOWNLOAD");
    auto& link = download.gameObject().addComponent<Button_CrossPromotion_Download>();
    link.Game_URL = game.url;
    const engine::Handle<Button_CrossPromotion_Download> handle(link);
    download.onClick.push_back([handle] {
        if (handle) handle->OnClick();
    });
}

GameObject& addWindow(Scene& scene, GameObject& canvas, CrossPromotionManager& manager) {
    engine::Image& frame = prefabs::addPanel(scene, "CrossPromotionWindow", canvas, kWindowRect, prefabs::kPanelColor);
    frame.cornerRadius = 16.0f;
    GameObject& window = frame.gameObject();
    prefabs::addLabel(scene, "CrossPromotion_Title", window, kTitleRect, "CrossPromotion_TITLE", prefabs::kTitleSize);
    GameObject& list = prefabs::addPanel(scene, "Scroll_Games", window, kListRect, kListColor).gameObject();
    auto& scroll = list.addComponent<engine::ScrollView>();
    scroll.maxPosition = {0.0f, kRowPitch};
    manager.Rect_ContentScroll = &scroll;
    for (std::size_t row = 0; row < kPromotedGames.size(); ++row)
        addPromotedGame(scene, list, row, kPromotedGames[row]);
    addButton(scene, "Button_Close", window, kCloseRect, "CrossPromotion_CLOSE",
              calling(manager, &CrossPromotionManager::OnClickButton_Close));
    return window;
}

}  // namespace

CrossPromotionManager& addCrossPromotion(Scene& scene) {
    GameObject& root = scene.createObject("CrossPromotionManager");
    auto& manager = root.addComponent<CrossPromotionManager>();
    GameObject& canvasObject = scene.createObject("Canvas_CrossPromotion", &root);
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.sortOrder = kCrossPromotionSortOrder;
    canvas.setEnabled(false);
    manager.Canvas_CrossPromotion = &canvas;

    // One callback serves both buttons; addButton takes it by value, so each gets a copy.
    const auto open = calling(manager, &CrossPromotionManager::OnClickButton_OpenCrossPromotionWindow);
    GameObject& menuButton =
        addButton(scene, "Button_MoreMorravineGamesMenu", canvasObject, kMoreGamesRect, "Menu_MORE_GAMES", open);
    GameObject& endButton =
        addButton(scene, "Button_MoreMorravineGamesEndGame", canvasObject, kMoreGamesRect, "Menu_MORE_GAMES", open);
    GameObject& window = addWindow(scene, canvasObject, manager);
    // Enabling the canvas alone shows none of these; the one wanted must be made active as well.
    for (GameObject* hidden : {&menuButton, &endButton, &window}) hidden->setActive(false);
    manager.Button_MoreMorravineGamesMenu = &menuButton;
    manager.Button_MoreMorravineGamesEndGame = &endButton;
    manager.CrossPromotionWindow = &window;
    return manager;
}

}  // namespace prefabs
