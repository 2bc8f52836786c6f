#include "frontend/in_app_review_manager.h"

engine::Routine InAppReviewManager::ShowPopup_InAppReview() {
    // The store's review service comes with the front end's services; until
    // then the request ends at once, as a failed request does.
    co_return;
}
