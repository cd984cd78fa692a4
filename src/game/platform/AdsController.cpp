/*
 * Decides when an ad may start and passes the request on to Platform. Update keeps trying the
 * banner until one is shown, interstitials are held apart by game time, and rewarded videos go
 * straight through together with the view that awaits the answer.
 */
#include "game/platform/AdsController.h"

#include "engine/core/Time.h"
#include "game/platform/Platform.h"

namespace mobtown {

bool AdsController::IsBannerOK() { return Platform::IsBannerAdsReady(); }
bool AdsController::IsInterstitialAdsOK() { return Platform::IsInterstitialAdsReady(); }
bool AdsController::IsVideoAdsOK() { return Platform::IsVideoAdsReady(); }

void AdsController::ShowAdsBanner() {
    if (!IsBannerOK()) return;
    HasBannerIn = true;
    Platform::ShowAdsBanner();
}

void AdsController::HideAdsBanner() {
    if (!HasBannerIn) return;
    HasBannerIn = false;
    Platform::HideAdsBanner();
}

bool AdsController::ShouldPlayInterstitial() const {
    return Time::time() - _lastShowInterstitialTime > kInterstitialSpacing && IsInterstitialAdsOK();
}

void AdsController::PlayInterstitial() {
    // Cleared before the check so that a refused call leaves the flag false.
    IsPlayInterstitial = false;
    if (!ShouldPlayInterstitial()) return;
    IsPlayInterstitial = true;
    _lastShowInterstitialTime = Time::time();
    Platform::ShowAdsInterstitial();
}

void AdsController::PlayVideoAds(VideoADType videoType, Component* view, IVideoADCallBack* callback) {
    Platform::SetVideoRequest(videoType, view, callback);
    Platform::ShowVideoAds();
}

void AdsController::Update() {
    const double now = Time::realtimeSinceStartup();
    if (HasBannerIn || now <= kBannerDelay) return;
    if (now - _lastCallShowBanner < kBannerRetry) return;
    ShowAdsBanner();
    // Set whether or not the banner appeared, so a try that finds none ready also waits
    // kBannerRetry seconds.
    _lastCallShowBanner = now;
}

}  // namespace mobtown
