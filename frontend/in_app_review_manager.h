#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// Asks the store to show its review dialog at the end of a finished game.
class InAppReviewManager : public engine::Component {
public:
    static inline engine::Handle<InAppReviewManager> instance;

    // Requests the store's review flow and, without error, launches it.
    engine::Routine ShowPopup_InAppReview();

protected:
    void whenCreated() override { instance = this; }
};
