// The purposes of rewarded videos and the callbacks of the views that offer them.
#pragma once

#include <cstdint>

namespace mobtown {

/// What a rewarded video is watched for; the bridge keeps the last one asked for.
enum class VideoADType : int32_t {
    GainTime = 0,    ///< the in-round HUD's time-out panel: 30 more seconds of round
    GainReward = 1,  ///< the reward menu's free gift: opens the reward box
    DoubleCoin = 2,  ///< the rank board's double button: the round's coins twice over
    GainKey = 3,     ///< the chest room: 3 keys
    GainCoin = 4,    ///< the skin menu's video button: 150 coins
    StartBig = 5,    ///< the main menu's start-big button: 10 more members before the round
};

/// A view that offers a rewarded video.
class IVideoADCallBack {
public:
    virtual ~IVideoADCallBack() = default;
    /// The video was watched: grant the reward.
    virtual void OnVideoADClosed() = 0;
    /// The video was not completed: no reward; check again whether a video is ready.
    virtual void OnVideoADSkipped() = 0;
};

/// A view an interstitial may show behind. Nothing calls it.
class IInterstitialCallBack {
public:
    virtual ~IInterstitialCallBack() = default;
    virtual void OnInterstitialClosed() = 0;
};

}  // namespace mobtown
