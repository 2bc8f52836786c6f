/*
 * Passes the game's link to the shared manager when clicked.
 */
#include "frontend/button_cross_promotion_download.h"

#include "frontend/cross_promotion_manager.h"

void Button_CrossPromotion_Download::OnClick() {
    CrossPromotionManager::instance->OnClickButton_DownloadGame(Game_URL);
}
