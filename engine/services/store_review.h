#pragma once

#include <memory>
#include <vector>

#include "engine/services/service_queue.h"

namespace engine {

// What a successful review request returns, for its launch.
struct ReviewInfo {
    int id = 0;  // 0: none
};

// An operation of the review service; a routine waits on it with
// waitUntil([op] { return op->done; }). It completes at a frame's delivery.
template <class Result>
struct ServiceOperation {
    bool done = false;
    ServiceError error;
    Result result{};
};

struct NoResult {};
using ReviewRequest = std::shared_ptr<ServiceOperation<ReviewInfo>>;
using ReviewLaunch = std::shared_ptr<ServiceOperation<NoResult>>;

// In-process stand-in for the application store's in-app review service.
class StoreReview {
public:
    explicit StoreReview(ServiceQueue& queue) : queue_(queue) {}

    // --- settings (as they stand at a call, they decide its answer)
    Reply request{0.3, std::nullopt};
    Reply launch{0.5, std::nullopt};

    // --- the service
    ReviewRequest requestReviewFlow();
    // A launch with information that no successful request gave fails.
    ReviewLaunch launchReviewFlow(ReviewInfo info);

    // --- what happened
    int requests = 0;
    std::vector<int> launchedInfos;  // the information of each launch, in order

private:
    ServiceQueue& queue_;
    int lastInfo_ = 0;
};

}  // namespace engine
