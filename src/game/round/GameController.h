// The round controller: builds the ten crowds once, prepares them before every round, runs the
// two-minute clock with its break at one minute left, the time-out with its one offer of extra
// time, and ends the round by time (rank board or reward menu) or by the elimination of the
// player's crowd (death menu). The screens reach it through RoundControl.
#pragma once

#include <cstdint>
#include <string>

#include "engine/flow/Sequence.h"
#include "engine/flow/SequenceScheduler.h"
#include "game/core/RoundControl.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class GameMenu;
class Joystick;
class LooterBellWether;

class GameController : public SingletonScene<GameController>, public RoundControl {
public:
    /// Seconds of the regular round, and of the extra time.
    static constexpr float kRoundSeconds = 120.0f;
    static constexpr float kExtraSeconds = 30.0f;
    /// Seconds between the time-out and its board when no extra time was declined.
    static constexpr float kTimeOutDelay = 2.0f;
    /// The groups: the player's (0) and nine computers (1 to 9).
    static constexpr int playerCount = 10;
    static constexpr const char* playerPrefabPath = "Player/Player";
    static constexpr const char* computerPrefabPath = "Player/Computer";

    /// The player's leader, set when the crowds are first built.
    LooterBellWether* mainPlayer = nullptr;
    /// Off: the engine's log is switched off when the controller is created.
    bool ShowLog = true;
    bool isFirstCreateGame = true;
    /// Whole seconds left on the round clock.
    float remainTime = 0.0f;
    /// Extra-time offers left this round.
    int32_t gainTimeChance = 0;
    bool isInOvertime = false;
    /// The player's answer to the extra-time offer.
    bool gainExtTime = false, giveUpExtTime = false;
    /// The host's loading cover has been hidden.
    bool HasHideFakeLoading = false;

    /// Hears the crowds' eliminations from now on: the player's loss while the round runs ends
    /// it (GameOver of the scene's controller), the player's kills are reported. Connected with
    /// the other game listeners (GameListeners).
    static void StartListening();
    static void StopListening();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // What the screens ask (RoundControl).
    void RealStartGame() override;
    void StartGame() override;
    void StartBig() override;
    void CreateNewGame() override;
    void FinishIntermission() override;
    void GainExtTime() override;
    void GiveUpExtTime() override;
    void ContinueAfterPause() override;
    /// 5 in the extra time; else 1 from 120 down to 90 seconds left, 2 to 60, 3 to 30, 4 below.
    int GetStage() const override;

    /// The player's group was eliminated while the round ran: results, the death statistics,
    /// the settlement, and the death menu with the killer's name and the player's place.
    void GameOver(const std::string& killerName);
    /// One more member for the player's group (no round rule calls it).
    void AddMember();
    /// Places no keys: the world's keys come with their own work.
    void SetStolenableKey() {}

    /// 0 at the start of the round, 1 at the end of the regular time; the extra time runs it
    /// from 0.75 to 1 again. The tuning values read it.
    float GameRoundProgress() const;
    bool canGainTime() const { return gainTimeChance > 0; }
    /// The first survived round and every third one (3, 6, 9, ...) end on the reward menu.
    static bool IsLuckyRound();

    /// Everything stands: the stick reads zero, the crowd simulation and every living group's
    /// controller stop. ContinueGame starts them again, the player's included.
    void PauseGame();
    void ContinueGame();
    /// The break at 60 seconds left: the clock holds until FinishIntermission.
    void StartIntermission();
    /// Drops the cached idle frames of the groups' baked bodies (see the definition).
    void ReleaseUsedSkinIdleAnim(bool includeMain);

    /// The round is paused because the window lost its focus, until ContinueAfterPause.
    bool IsFocusPaused() const { return focusPaused_; }
    /// The extra-time offer is open, waiting for GainExtTime or GiveUpExtTime.
    bool IsOfferingExtTime() const { return offeringExtTime_; }
    /// The clock's sequence is running.
    bool IsTiming() const { return timing_.IsRunning(); }

private:
    Sequence GameTiming();
    Sequence TimeRunOut(bool withDelay);
    Sequence HideFakeLoadingLater();
    /// One second of the clock: the display, the analytics stages, the countdowns and the break.
    void ClockTick(int t);
    void PreloadViews();
    void BuildCrowds();
    void ClearCrowds();
    void SetPlayerInfo();
    void GameFinish();
    void FlurryRank(int rank);
    void FlurryStageExit(int stage);
    void CloseHud();
    static GameMenu* Hud();
    Joystick& Stick();

    SequenceHandle timing_;
    float timer_ = 0.0f;
    bool focusPaused_ = false;
    bool offeringExtTime_ = false;
};

}  // namespace mobtown
