/*
 * Keeps the user's consent status in memory and in a small JSON file, and runs the requests that
 * change it. The status is loaded at first use and written back only when it changes. An info
 * update settles whether a form is needed, and the form can then turn a required consent into an
 * obtained one, so the update has to come first. Completions are delivered through the service
 * queue, with an empty error on success.
 */
#include "engine/services/consent.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/save/atomic_file.h"
#include "engine/save/save_store.h"

namespace engine {

namespace {

// The position of a name is the numeric value of its status, since both conversions below go by
// index; the order must match the enum.
constexpr std::array<std::string_view, 4> kStatusNames{"not determined", "not required", "required", "obtained"};

std::string_view nameOf(ConsentStatus status) { return kStatusNames[static_cast<std::size_t>(status)]; }

std::optional<ConsentStatus> statusNamed(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<ConsentStatus>(i);
    return std::nullopt;
}

// A consent file holds a few bytes; anything larger is not one.
constexpr std::size_t kMaxConsentFileSize = 4096;

// A missing file is the normal first run and stays silent, while content that yields no known
// status is logged. Both return empty.
std::optional<ConsentStatus> readStatus(const std::filesystem::path& file) {
    const FileContent content = readWholeFile(file, kMaxConsentFileSize);
    if (content.status == FileContent::Status::Missing) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json data = nlohmann::json::parse(content.data, nullptr, false);
    if (data.is_object() && data.contains("status") && data["status"].is_string())
        if (const auto status = statusNamed(data["status"].get<std::string>())) return status;
    Log::error("The consent file " + file.string() + " is unreadable; consent is asked again");
    return std::nullopt;
}

void writeStatus(const std::filesystem::path& file, ConsentStatus status) {
    const WriteResult result = writeFileAtomically(file, nlohmann::json{{"status", nameOf(status)}}.dump() + '\n');
    if (!result.replaced()) Log::error("The consent could not be saved to " + file.string() + ": " + result.error);
}

}  // namespace

std::filesystem::path Consent::file() const { return SaveStore::standard().file().parent_path() / "consent.json"; }

void Consent::ensureLoaded() {
    // A file without a usable status counts as not determined, and this is kept so that the file
    // is read only once.
    if (!status_) status_ = readStatus(file()).value_or(ConsentStatus::NotDetermined);
}

ConsentStatus Consent::status() {
    ensureLoaded();
    return *status_;
}

void Consent::setStatus(ConsentStatus status) {
    // Going through status() loads the file first, so the comparison is with the saved value even
    // when nothing has been read yet.
    if (this->status() == status) return;
    // Set before writing, so a failed write still leaves the new status in force for this run.
    status_ = status;
    writeStatus(file(), status);
}

void Consent::requestInfoUpdate(Completion done) {
    ++infoUpdateRequests;
    // The error and the form setting are fixed at the time of the request, but the current status
    // is read at delivery.
    queue_.post(infoUpdate, [this, done = std::move(done), error = infoUpdate.error, required = formRequired] {
        if (!error) {
            const bool obtained = status() == ConsentStatus::Obtained;
            // Not required wins even over a consent already obtained; otherwise an obtained
            // consent is kept, so that the user is not asked again. After an error the status
            // stays as it was.
            setStatus(!required  ? ConsentStatus::NotRequired
                      : obtained ? ConsentStatus::Obtained
                                 : ConsentStatus::Required);
        }
        if (done) done(error);
    });
}

void Consent::loadAndShowFormIfRequired(Completion done) {
    if (form_.isShown()) {
        queue_.post(0, [done = std::move(done)] {
            if (done) done(ServiceError("a consent form is already showing"));
        });
        return;
    }
    // This includes a status not yet determined: before a successful info update the call
    // completes without an error and without a form.
    if (status() != ConsentStatus::Required) {
        queue_.post(0, [done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    ++formsShown;
    form_.show("ConsentForm", ServicePanel::kFullScreen);
    queue_.post(form, [this, done = std::move(done), error = form.error, given = answer] {
        // Hidden before the completion runs, so that the completion may ask for the form again
        // without being told that one is showing.
        form_.hide();
        // Any other answer leaves the status at required, and the next call shows the form again.
        if (!error && given == ConsentAnswer::Accept) setStatus(ConsentStatus::Obtained);
        if (done) done(error);
    });
}

}  // namespace engine
