// The adverts of the desktop host: a full-screen card with a countdown in place of a phone's
// advert. An interstitial can be closed once its countdown has run; a rewarded video can be
// skipped (no reward) from a moment after it starts, or watched to the end and then closed
// (the reward). This is the card's state alone; AdOverlayView draws it and reads the player.
#pragma once

#include <optional>
#include <string>

namespace mobtown::content {

class AdOverlay {
public:
    enum class Kind { Interstitial, Rewarded };
    /// How a card ended: an interstitial closed, a rewarded video watched or skipped.
    enum class Result { Closed, Watched, Skipped };

    /// Seconds of the countdowns, and how long a rewarded video runs before it may be skipped.
    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kSkipAfterSeconds = 1;

    /// Shows a card; false (nothing changes) while one shows.
    bool Show(Kind kind);
    bool showing() const { return showing_; }
    Kind kind() const { return kind_; }

    /// Runs the countdown by `seconds` of real time.
    void Advance(float seconds);
    float secondsLeft() const { return left_; }
    /// The whole seconds the countdown shows: 3, 2, 1, then 0.
    int countdown() const;
    /// The countdown has run: the card may be closed (a rewarded one with its reward).
    bool finished() const { return showing_ && left_ <= 0; }

    /// The card's one button: its label, and whether it can be pressed now.
    std::string buttonLabel() const;
    bool buttonEnabled() const;
    /// Presses the button (a click on it, Enter, or the back key): ends the card and says how,
    /// or nothing when the button cannot be pressed yet.
    std::optional<Result> Press();

private:
    bool showing_ = false;
    Kind kind_ = Kind::Interstitial;
    float left_ = 0;
    float shown_ = 0;  // seconds since the card came up
};

}  // namespace mobtown::content
