/*
 * Asks the store for a review flow, waits, then launches it with the info received and waits
 * again; a failed request ends the routine quietly.
 */
#include "frontend/in_app_review_manager.h"

#include "engine/engine.h"

// Must run before ShowPopup_InAppReview, which uses this pointer unchecked.
void InAppReviewManager::beforeFirstFrame() { _reviewManager = &engine::Engine::current().services().review; }

engine::Routine InAppReviewManager::ShowPopup_InAppReview() {
    const engine::ReviewRequest request = _reviewManager->requestReviewFlow();
    const auto requestEnded = [request] { return request->done; };
    co_await engine::waitUntil(requestEnded);
    if (request->error) co_return;

    _reviewInfo = request->result;
    const engine::ReviewLaunch launch = _reviewManager->launchReviewFlow(_reviewInfo);
    const auto launchEnded = [launch] { return launch->done; };
    co_await engine::waitUntil(launchEnded);
    // What the store did with the launch changes nothing for the game.
    _reviewInfo = {};
}
