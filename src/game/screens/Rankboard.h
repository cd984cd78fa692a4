// The rank board: the final ranking of the ten crowds after a round that ended by time. It pays
// the player's place in experience and coins, offers twice the coins for a video, and goes on to
// the chest room, the progress reward or the main menu.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/flow/SequenceScheduler.h"
#include "game/platform/AdsTypes.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class Button;
class GamePointGainAnim;
class GamePointUI;
class GameObject;
class RankboardItem;
class RankboardLevel;
class RectTransform;
class Text;
class ToggleActive;

class Rankboard : public BaseView, public IVideoADCallBack, public IInterstitialCallBack {
public:
    /// What each place pays (index = place - 1); a dead crowd's experience is 0.
    static constexpr std::array<int32_t, 10> rankRewardEX{20, 10, 5, 2, 2, 2, 1, 1, 1, 1};
    static constexpr std::array<int32_t, 10> rankRewardPoint{200, 100, 50, 20, 20, 20, 10, 10, 10, 10};
    /// Seconds between two rows' entries.
    static constexpr float kRowInterval = 0.05f;

    /// The buttons answer only while true: from the end of the entry until a payment starts.
    bool canInteraction = false;
    int32_t playerRewardEX = 0;
    int32_t playerRewardPoint = 0;

    Button* DoubleGinBtn = nullptr;
    Button* NextBtn = nullptr;
    ToggleActive* HasADToggle = nullptr;  ///< on while a video is ready
    Animation* JellyScaleAnim = nullptr;  ///< the double panel's clips "ScaleShow" and "jellyScale"
    Text* TitleRankText = nullptr;
    Text* RewardPointText = nullptr;
    Text* DoubleRewardPointText = nullptr;
    std::vector<RankboardItem*> rankBoardItems;  ///< ten rows, the top one first
    RankboardLevel* levelUI = nullptr;
    RectTransform* normalCollectRect = nullptr;
    RectTransform* doubleCollectRect = nullptr;
    /// Found among the view's children when it wakes.
    GamePointGainAnim* pointGainAnim = nullptr;
    GamePointUI* gamePoint = nullptr;
    GameObject* GainDoubleGO = nullptr;
    GameObject* NextBtnGO = nullptr;

    void Awake() override;
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The board stays: the back key does nothing here.
    void Back(const std::any&, ViewFinish) override {}

    void OnNextButtonClick();
    void OnDoubleGainClick();
    void OnVideoADClosed() override;
    void OnVideoADSkipped() override;
    void OnInterstitialClosed() override {}

    bool WantsFrameUpdates() const override { return false; }

private:
    void FillBoard();
    void RefreshVideoState();
    void FocusNext();
    void StartPayment(bool isDouble);
    void ToNextScreen();
    Sequence EntrySequence();
    Sequence Payment(bool isDouble);
};

}  // namespace mobtown
