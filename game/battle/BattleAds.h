#pragma once

#include <functional>

namespace game {

// The ad placements a battle offers: the interstitial between campaign levels and the endless
// revive video. The round flow and the endless run ask only this; the ad network fills it.
class BattleAds {
public:
    virtual ~BattleAds() = default;
    virtual bool InterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool ReviveVideoReady() const = 0;
    // Shows the revive video; its outcome comes back through BattleSystem::GiveSecondChance,
    // ShowEndlessResult (skipped) or CancelContinue (failed). False when there is no video to
    // show: it failed at once.
    virtual bool ShowReviveVideo() = 0;
};

// The placements as plain callbacks. Until the ad network is wired none is set, so nothing is
// ever ready (the interstitial and the revive video are then simply not offered).
struct AdHooks final : BattleAds {
    std::function<bool()> interstitialPlayReady;  // none: not ready
    std::function<void()> showInterstitialPlay;
    std::function<bool()> reviveVideoReady;  // none: not ready
    std::function<void()> showReviveVideo;   // none: the video fails at once

    bool InterstitialReady() const override { return interstitialPlayReady && interstitialPlayReady(); }
    void ShowInterstitial() override {
        if (showInterstitialPlay) showInterstitialPlay();
    }
    bool ReviveVideoReady() const override { return reviveVideoReady && reviveVideoReady(); }
    bool ShowReviveVideo() override {
        if (!showReviveVideo) return false;
        showReviveVideo();
        return true;
    }
};

}  // namespace game
