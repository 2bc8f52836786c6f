#include "frontend/cross_promotion_manager.h"

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "level/audio_manager.h"
#include "level/global_variables_manager.h"

namespace {

constexpr float kWindowScaleSeconds = 0.2f;
constexpr float kDownloadDelaySeconds = 0.3f;

// A scene may wire only the pieces of the interface that it uses.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void CrossPromotionManager::whenCreated() {
    if (!instance) {
        instance = this;
        engine::Engine::current().keepAcrossSceneLoads(gameObject());
    } else {
        engine::Engine::current().destroy(gameObject());
    }
}

void CrossPromotionManager::beforeFirstFrame() {
    // A copy that is removing itself must not hide the kept manager's interface.
    if (instance != this) return;
    // The canvas object stays active so that the canvas switch alone decides what is drawn.
    Canvas_CrossPromotion->gameObject().setActive(true);
    Canvas_CrossPromotion->setEnabled(false);
    setShown(CrossPromotionWindow, false);
    SetMoreGamesButtonsShowing(false);
}

void CrossPromotionManager::SetButtonMoreGames_InMenu_IsShowing(bool isShowing) {
    Canvas_CrossPromotion->setEnabled(isShowing);
    Button_MoreMorravineGamesMenu->setActive(isShowing);
}

void CrossPromotionManager::SetButtonMoreGames_EndGame_IsShowing(bool isShowing) {
    Canvas_CrossPromotion->setEnabled(isShowing);
    Button_MoreMorravineGamesEndGame->setActive(isShowing);
}

void CrossPromotionManager::OnClickButton_OpenCrossPromotionWindow() {
    AudioManager::instance->Click_Select->play();
    // The list always opens at its start, wherever it was left.
    Rect_ContentScroll->resetPosition();
    SetMoreGamesButtonsShowing(false);
    CrossPromotionWindow->setActive(true);
    engine::Transform& window = CrossPromotionWindow->transform();
    window.setLocalScale(glm::vec3(0.0f));
    engine::tween::scale(window, glm::vec3(1.0f), kWindowScaleSeconds);
}

void CrossPromotionManager::OnClickButton_Close() {
    AudioManager::instance->Click_Select->play();
    const engine::Handle<CrossPromotionManager> self(this);
    engine::tween::scale(CrossPromotionWindow->transform(), glm::vec3(0.0f), kWindowScaleSeconds)->onComplete([self] {
        if (self) self->BackToMenuOrEndGame();
    });
}

void CrossPromotionManager::BackToMenuOrEndGame() {
    CrossPromotionWindow->setActive(false);
    const bool inMenu = GlobalVariablesManager::CurrentGameState == GameState::Menu;
    (inMenu ? Button_MoreMorravineGamesMenu : Button_MoreMorravineGamesEndGame)->setActive(true);
}

void CrossPromotionManager::OnClickButton_DownloadGame(std::string GameURL) {
    AudioManager::instance->Click_Confirm->play();
    startRoutine(OpenLinkAfterDelay(std::move(GameURL)));
}

engine::Routine CrossPromotionManager::OpenLinkAfterDelay(std::string GameURL) {
    co_await engine::waitForSeconds(kDownloadDelaySeconds);
    // The link is scene data: the link service opens https store pages only and refuses the rest.
    engine::Engine::current().services().links.open(GameURL);
}

void CrossPromotionManager::SetMoreGamesButtonsShowing(bool isShowing) {
    setShown(Button_MoreMorravineGamesMenu, isShowing);
    setShown(Button_MoreMorravineGamesEndGame, isShowing);
}
