#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/services/service_panel.h"
#include "engine/services/service_queue.h"

namespace engine {

enum class BannerPosition { Top, Bottom };
enum class BannerSize { Adaptive, Standard };

// In-process stand-in for the mobile advertising service. Its answers are
// settings, so that every path of the game can run and be tested; what it
// shows is drawn over the game and takes touches as the real one does.
class Advertising {
public:
    explicit Advertising(ServiceQueue& queue) : queue_(queue) {}

    // --- settings
    // Frames from initialize() until it reports itself ready; empty: never.
    std::optional<int> readyAfterFrames = 3;
    // Whether an interstitial is available, unless the script says otherwise:
    // each question takes the next scripted answer while any are left.
    bool interstitialAvailable = false;
    std::deque<bool> interstitialScript;
    // An interstitial closes by itself after this much real time, or on a click.
    double interstitialSeconds = 1.5;

    // --- the service
    void initialize();
    bool isInitialized() const;
    // The banner stays until the end of the run; a second call moves it.
    void showBanner(BannerPosition position = BannerPosition::Top, BannerSize size = BannerSize::Adaptive);
    bool isInterstitialAvailable();
    // Shows a full-screen advertisement (the game asks isInterstitialAvailable()
    // first); ignored while one is showing.
    void showInterstitial();
    // The service's own consent popup; `onClosed` comes at the frame's
    // delivery after the user closes it with a click.
    void showConsentPopup(std::function<void()> onClosed);

    // --- what happened
    int initializeCalls = 0;
    int bannersShown = 0;
    int interstitialsShown = 0;
    int consentPopupsShown = 0;
    bool isBannerShowing() const { return banner_.isShown(); }
    ScreenRect bannerRect() const { return banner_.rect(); }
    bool isInterstitialShowing() const { return interstitial_.isShown(); }
    bool isConsentPopupShowing() const { return consentPopup_.isShown(); }

private:
    ServiceQueue& queue_;
    std::optional<int> initializedAtFrame_;
    ServicePanel banner_;
    ServicePanel interstitial_;
    ServicePanel consentPopup_;
    int interstitialNumber_ = 0;
};

}  // namespace engine
