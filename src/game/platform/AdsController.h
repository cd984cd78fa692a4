// When the banner and interstitials may show, and the start of rewarded videos. The ads come
// from the host through the bridge; its answers come back through the bridge's callbacks.
#pragma once

#include <type_traits>

#include "game/foundation/SingletonScene.h"
#include "game/platform/AdsTypes.h"

namespace mobtown {

class AdsController : public SingletonScene<AdsController> {
public:
    /// Seconds between two interstitials, in game time; none shows in the first ones of a run.
    static constexpr double kInterstitialSpacing = 30;
    /// Seconds of real time after the start before the banner is first tried, and between tries.
    static constexpr double kBannerDelay = 30;
    static constexpr double kBannerRetry = 5;

    /// Real time, in seconds since the start, of the last try to show the banner.
    double _lastCallShowBanner = 0;
    /// A banner has been shown; it stays for the rest of the run.
    bool HasBannerIn = false;
    /// Game time, in seconds, of the last interstitial started.
    double _lastShowInterstitialTime = 0;
    /// An interstitial was started and the host has not reported it closed yet.
    bool IsPlayInterstitial = false;

    // The host's readiness, as the bridge asks it (all false without a host).
    static bool IsBannerOK();
    static bool IsInterstitialAdsOK();
    static bool IsVideoAdsOK();

    /// Shows the banner if the host has one ready.
    void ShowAdsBanner();
    /// Hides a banner that was shown (the game never does).
    void HideAdsBanner();

    /// More than 30 s of game time since the last interstitial and the host has one ready.
    bool ShouldPlayInterstitial() const;
    /// Starts an interstitial when ShouldPlayInterstitial; otherwise nothing shows. The caller
    /// goes on at once either way.
    void PlayInterstitial();

    /// Asks the host for a rewarded video for `videoType`, on behalf of `view`, which hears
    /// watched or skipped if it is still open then. Readiness is not checked: the views offer
    /// videos only while IsVideoAdsOK.
    template <typename View>
    static void PlayVideoAds(VideoADType videoType, View* view) {
        static_assert(std::is_base_of_v<Component, View> && std::is_base_of_v<IVideoADCallBack, View>);
        PlayVideoAds(videoType, view, view);
    }
    /// The same with no view to tell (the video is still counted).
    static void PlayVideoAds(VideoADType videoType) { PlayVideoAds(videoType, nullptr, nullptr); }

    /// The banner's tries.
    void Update() override;

private:
    static void PlayVideoAds(VideoADType videoType, Component* view, IVideoADCallBack* callback);
};

}  // namespace mobtown
