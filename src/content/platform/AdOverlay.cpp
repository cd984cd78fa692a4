/*
 * Keeps one card's state: Show starts it, Advance runs its time and Press ends it, while the label
 * and the enabled state are worked out from the same fields.
 */
#include "content/platform/AdOverlay.h"

#include <cmath>

namespace mobtown::content {

bool AdOverlay::Show(Kind kind) {
    if (showing_) return false;
    showing_ = true;
    kind_ = kind;
    left_ = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    shown_ = 0;
    return true;
}

void AdOverlay::Advance(float seconds) {
    if (!showing_ || seconds <= 0) return;
    shown_ += seconds;
    // Stops at exactly 0, however long the frame was.
    left_ = left_ > seconds ? left_ - seconds : 0;
}

// Rounded up, so 2.1 s left shows 3, and 0 appears just when the time has run out.
int AdOverlay::countdown() const { return showing_ ? static_cast<int>(std::ceil(left_)) : 0; }

std::string AdOverlay::buttonLabel() const {
    if (kind_ == Kind::Interstitial) return finished() ? "Close" : "Close in " + std::to_string(countdown());
    return finished() ? "Close - reward earned" : "Skip - no reward";
}

bool AdOverlay::buttonEnabled() const {
    if (!showing_) return false;
    if (finished()) return true;
    // At 1 s a rewarded card has 4 s left, and Press then gives Skipped.
    return kind_ == Kind::Rewarded && shown_ >= kSkipAfterSeconds;
}

std::optional<AdOverlay::Result> AdOverlay::Press() {
    if (!buttonEnabled()) return std::nullopt;
    showing_ = false;
    if (kind_ == Kind::Interstitial) return Result::Closed;
    return left_ <= 0 ? Result::Watched : Result::Skipped;
}

}  // namespace mobtown::content
