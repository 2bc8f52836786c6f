#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/services/service_panel.h"
#include "engine/services/service_queue.h"

namespace engine {

enum class ConsentStatus { NotDetermined, NotRequired, Required, Obtained };
enum class ConsentAnswer { Accept, Decline };

// In-process stand-in for the consent-management service. The status is kept
// in a file of its own beside the save store's (consent.json), which outlives
// the save store and the preferences being cleared.
class Consent {
public:
    using Completion = std::function<void(const ServiceError&)>;

    explicit Consent(ServiceQueue& queue) : queue_(queue) {}

    // --- settings (as they stand when a request is made, they decide its answer)
    // Whether this user must answer the form (on the desktop: no).
    bool formRequired = false;
    Reply infoUpdate;
    Reply form{0.5, std::nullopt};
    // What the user answers in the form: accepting obtains consent, declining
    // leaves it required.
    ConsentAnswer answer = ConsentAnswer::Accept;

    // --- the service
    // Learns whether consent is required: the status becomes not required,
    // required, or stays obtained when it was. An error changes nothing.
    void requestInfoUpdate(Completion done);
    // With the status required, shows the form until the user answers; else
    // completes at once without one. A second request while the form shows
    // fails.
    void loadAndShowFormIfRequired(Completion done);
    ConsentStatus status();

    // --- what happened
    int infoUpdateRequests = 0;
    int formsShown = 0;
    bool isFormShowing() const { return form_.isShown(); }
    std::filesystem::path file() const;

private:
    void ensureLoaded();
    void setStatus(ConsentStatus status);

    ServiceQueue& queue_;
    std::optional<ConsentStatus> status_;
    ServicePanel form_;
};

}  // namespace engine
