/*
 * Plays the part of an advertising service: it counts the calls, shows panels and answers from its
 * public settings. Closing goes through panel clicks or the service queue, so results reach the
 * game after the call that asked for them.
 */
#include "engine/services/advertising.h"

#include "engine/base/log.h"
#include "engine/engine.h"

namespace engine {

namespace {

ScreenRect bannerArea(BannerPosition position, BannerSize size) {
    // Adaptive banners span the screen's width; standard ones are a fixed strip in the middle.
    const float halfWidth = size == BannerSize::Adaptive ? 0.5f : 0.25f;
    constexpr float height = 0.08f;
    const float bottom = position == BannerPosition::Top ? 1.0f - height : 0.0f;
    return {{0.5f - halfWidth, bottom}, {0.5f + halfWidth, bottom + height}};
}

}  // namespace

void Advertising::initialize() {
    ++initializeCalls;
    // Later calls are counted but do not restart the wait.
    if (!initializedAtFrame_) initializedAtFrame_ = Engine::current().frameCount();
}

// Initialized at frame 10 with a wait of 3, it reports ready from frame 13 on.
bool Advertising::isInitialized() const {
    return initializedAtFrame_ && readyAfterFrames &&
           Engine::current().frameCount() - *initializedAtFrame_ >= *readyAfterFrames;
}

void Advertising::showBanner(BannerPosition position, BannerSize size) {
    ++bannersShown;
    banner_.show("AdvertisingBanner", bannerArea(position, size));
}

bool Advertising::isInterstitialAvailable() {
    if (interstitialScript.empty()) return interstitialAvailable;
    const bool available = interstitialScript.front();
    // Asking uses up the answer, so a caller should ask once per decision.
    interstitialScript.pop_front();
    return available;
}

void Advertising::showInterstitial() {
    if (interstitial_.isShown()) {
        Log::info("An interstitial is already showing; the new one is ignored");
        return;
    }
    ++interstitialsShown;
    const int number = ++interstitialNumber_;
    const auto close = [this, number] {
        // A click can close the panel before its timer fires. If number 2 is showing by then, the
        // timer of number 1 finds another number and leaves it open.
        if (number == interstitialNumber_) interstitial_.hide();
    };
    interstitial_.show("AdvertisingInterstitial", ServicePanel::kFullScreen, close);
    queue_.post(ticksFromSeconds(interstitialSeconds), close);
}

void Advertising::showConsentPopup(std::function<void()> onClosed) {
    ++consentPopupsShown;
    consentPopup_.show("AdvertisingConsentPopup", ServicePanel::kFullScreen, [this, onClosed = std::move(onClosed)] {
        consentPopup_.hide();
        if (onClosed) queue_.post(0, onClosed);
    });
}

}  // namespace engine
