/*
 * Hands out an operation at once and posts an answer that completes it later; the caller and the
 * queued answer share ownership, so neither has to outlive the other.
 */
#include "engine/services/store_review.h"

namespace engine {

ReviewRequest StoreReview::requestReviewFlow() {
    ++requests;
    auto operation = std::make_shared<ServiceOperation<ReviewInfo>>();
    const int info = ++lastInfo_;
    // The error is copied now, so changing the setting later does not alter this answer.
    queue_.post(request, [operation, info, error = request.error] {
        operation->error = error;
        if (!error) operation->result = {info};
        operation->done = true;
    });
    return operation;
}

ReviewLaunch StoreReview::launchReviewFlow(ReviewInfo info) {
    launchedInfos.push_back(info.id);
    auto operation = std::make_shared<ServiceOperation<NoResult>>();
    // Ids count from 1, so a default ReviewInfo, with id 0, is refused.
    const bool known = info.id > 0 && info.id <= lastInfo_;
    const ServiceError error = known ? launch.error : ServiceError("no review flow was requested for this launch");
    queue_.post(launch, [operation, error] {
        operation->error = error;
        operation->done = true;
    });
    return operation;
}

}  // namespace engine
