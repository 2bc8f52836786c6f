#pragma once

namespace engine {

// In-process stand-in for the mobile advertising service. Its answers are
// settings, so that every path of the game can run and be tested.
struct Advertising {
    bool interstitialAvailable = false;
    int interstitialsShown = 0;

    bool isInterstitialAvailable() const { return interstitialAvailable; }
    void showInterstitial() { ++interstitialsShown; }
};

}  // namespace engine
