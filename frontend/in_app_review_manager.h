#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/services/store_review.h"

// Asks the store to show its review dialog at the end of a finished game.
class InAppReviewManager : public engine::Component {
public:
    static inline engine::Handle<InAppReviewManager> instance;

    // Requests the store's review flow and, without error, launches it. It
    // reports nothing: the caller counts the request as made either way.
    engine::Routine ShowPopup_InAppReview();

protected:
    void whenCreated() override { instance = this; }
    void beforeFirstFrame() override;

private:
    engine::StoreReview* _reviewManager = nullptr;
    engine::ReviewInfo _reviewInfo;  // set only between a successful request and the end of its launch
};
