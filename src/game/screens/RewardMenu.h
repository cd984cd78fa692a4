// The lucky round's gift box: after a round survived to the end, every so often, a box opens for
// a rewarded video and holds coins or one of the progress skins; the rank board follows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/flow/SequenceScheduler.h"
#include "game/data/LookIDs.h"
#include "game/platform/AdsTypes.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class Animation;
class Button;
class GameObject;
class GamePointGainAnim;
class GamePointUI;
class RectTransform;
class Selectable;
class Text;
class ToggleActive;
class UISkinModel;

class RewardMenu : public BaseView, public IVideoADCallBack {
public:
    enum class RewardType : int32_t { Coin = 0, Skin = 1 };

    static constexpr std::string_view RewardTimes_key = "RewardTimes";
    static constexpr std::string_view OpenClip = "Open", CoinShowClip = "CoinShow", SkinShowClip = "SkinShow",
                                      JellyScaleClip = "jellyScale";
    /// The coins a box may hold, drawn evenly.
    static constexpr std::array<int32_t, 3> rewardPoints = {150, 200, 250};
    /// The skins a box may hold, the first still locked first.
    static constexpr const auto& rewardIDs = kProgressRewardIDs;

    /// Boxes opened so far, all time (the settings store).
    static int32_t RewardTimes();
    static void SetRewardTimes(int32_t times);
    /// What the box holds when `rewardTimes` boxes were opened before it: while a reward skin is
    /// still locked, the 1st, 3rd, 6th, 10th, 14th ... box a skin; otherwise coins.
    static RewardType DecideReward(int32_t rewardTimes, bool skinLeft);

    // The template's parts. The box (clip "Open", whose end calls OnBoxOpened), the coin and
    // skin reveals ("CoinShow", "SkinShow"), the gift button's pulse ("jellyScale").
    Animation* boxAnim = nullptr;
    Animation* coinAnim = nullptr;
    Animation* skinShowAnim = nullptr;
    Animation* JellyScaleAnim = nullptr;
    /// On once the box is open (shows the claim button, hides the gift button); on while a
    /// video is ready (shows the video mark, hides the "no video" note).
    ToggleActive* BoxIsOpen = nullptr;
    ToggleActive* HasADToggle = nullptr;
    Button* GainGiftButton = nullptr;
    Button* ClaimButton = nullptr;
    Button* NoThanksButton = nullptr;
    GameObject* BoxGO = nullptr;
    GameObject* CoinGO = nullptr;
    GameObject* SkinGO = nullptr;
    Text* rewardPointText = nullptr;
    UISkinModel* rewardSkinModel = nullptr;
    /// Where the claimed coins start flying.
    RectTransform* collectRect = nullptr;
    /// Found among the view's children when it starts.
    GamePointGainAnim* pointGainAnim = nullptr;
    GamePointUI* gamePoint = nullptr;

    /// Input is taken (not while the box opens or the coins fly).
    bool canInteraction = false;
    RewardType rewardType = RewardType::Coin;
    int32_t rewardPoint = 0;
    int32_t rewardID = 0;

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The back key does nothing here: the box is declined with its own button.
    void Back(const std::any& parm, ViewFinish closeFinish) override;

    /// The gift button: asks for a video to open the box.
    void OnFreeGiftClick();
    /// The video was watched: the reward is decided and granted, and the box opens.
    void OnVideoADClosed() override;
    void OnVideoADSkipped() override;
    /// The box's clip has ended: the reward shows and can be claimed.
    void OnBoxOpened();
    /// The claim button: a skin goes straight on, coins fly into the label first.
    void OnCliamClick();
    void OnNoThanksClick();
    /// Closes the menu and opens the rank board.
    void ToNextMenu();

    void Start() override;
    /// Follows a video becoming ready or going while the box waits.
    void Update() override;

private:
    bool HasParts() const;
    void RefreshVideoState();
    void Focus(Selectable* button);
    Sequence ClaimCoins();
    int32_t FirstLockedSkin() const;

    bool videoReady_ = false;
    // A video was asked for and has not reported back: the advert has the screen (and the focus).
    bool waitingForVideo_ = false;
    bool leaving_ = false;
};

}  // namespace mobtown
