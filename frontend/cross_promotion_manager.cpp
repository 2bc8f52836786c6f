#include "frontend/cross_promotion_manager.h"

#include "engine/engine.h"

void CrossPromotionManager::whenCreated() {
    if (!instance) {
        instance = this;
        engine::Engine::current().dontDestroyOnLoad(gameObject());
    } else {
        engine::Engine::current().destroy(gameObject());
    }
}

void CrossPromotionManager::SetButtonMoreGames_EndGame_IsShowing(bool isShowing) {
    Canvas_CrossPromotion->setEnabled(isShowing);
    Button_MoreMorravineGamesEndGame->setActive(isShowing);
}
