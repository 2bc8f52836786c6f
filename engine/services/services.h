#pragma once

#include "engine/services/advertising.h"
#include "engine/services/consent.h"
#include "engine/services/link_opener.h"
#include "engine/services/mediation.h"
#include "engine/services/service_queue.h"
#include "engine/services/store_review.h"

namespace engine {

// The in-process stand-ins for the platform's services, fresh with each
// engine. Their defaults are the desktop's happy ones: advertising is ready a
// few frames after it starts, no consent is required, a review completes.
struct Services {
    ServiceQueue queue;  // first: the services below answer through it
    Advertising advertising{queue};
    Consent consent{queue};
    Mediation mediation;
    StoreReview review{queue};
    LinkOpener links;
};

}  // namespace engine
