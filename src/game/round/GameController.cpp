#include "game/round/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/foundation/GameUtility.h"
#include "game/opponents/Computer.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryManager.h"
#include "game/platform/Platform.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/UserLocalData.h"
#include "game/screens/DeadMenu.h"
#include "game/screens/GameResult.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown {
namespace {

struct Listener {
    void OnKillComputer(LooterBellWether*, LooterBellWether*) {
        const GameController* round = GameController::Instance();
        FlurryManager::Kill(round ? round->GetStage() : 1);
    }
    // An elimination in the wait after a time-out marks the group only: the round is over.
    void OnPlayerKilled(LooterBellWether* killer, LooterBellWether*) {
        if (!Game::IsRunning()) return;
        if (GameController* round = GameController::Instance()) round->GameOver(killer->PlayerName);
    }
};

Listener listener;

}  // namespace

void GameController::StartListening() {
    StopListening();
    Messenger::AddListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::AddListener(MsgType::PlayerKilled, &listener, &Listener::OnPlayerKilled);
}

void GameController::StopListening() {
    Messenger::RemoveListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::RemoveListener(MsgType::PlayerKilled, &listener, &Listener::OnPlayerKilled);
}

// --- creation ------------------------------------------------------------------------------

void GameController::Awake() {
    SingletonScene<GameController>::Awake();
    if (IsPendingDestroy()) return;
    RoundControl::SetCurrent(this);
    Log::SetEnabled(ShowLog);
    // One pointer and 30 frames a second are what the engine always runs.
    PreloadViews();
    GameUtility::PreGenStringNumber();
    GlobelRef::SetRoundProgressSource([] {
        const GameController* round = Instance();
        return round ? round->GameRoundProgress() : 0.0f;
    });
    Game::SetState(GameState::Ready);
    StartSequence(*this, HideFakeLoadingLater());
}

void GameController::Start() {
    GameStatistics::PlayToday();
    AchievementManager::RoundSettlement();
}

void GameController::OnDestroy() {
    if (RoundControl::Current() == this) RoundControl::SetCurrent(nullptr);
    SingletonScene<GameController>::OnDestroy();
}

Sequence GameController::HideFakeLoadingLater() {
    co_await Seconds{0.2};
    Platform::HideFakeLoading();
    HasHideFakeLoading = true;
}

// Every base view is made once, up front, so that none is built in the middle of play.
void GameController::PreloadViews() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        Log::Warning("GameController: no view manager in the scene; the views are not preloaded");
        return;
    }
    for (const UIData* view : UIInfo::BaseViews()) {
        ui->ShowUI(*view);
        ui->CloseUI(*view);
    }
}

// --- the round ---------------------------------------------------------------------------

void GameController::StartGame() {
    Game::SetState(GameState::Running);
    Messenger::Broadcast(MsgType::GameStart);
    if (LooterManager* manager = LooterManager::Instance())
        for (LooterBellWether* leader : manager->BellWethers) {
            if (!leader || leader->GroupID == 0 || !leader->controller) continue;
            leader->controller->StartPlay();
            leader->PlayAnimtion(true);
        }
    ReleaseUsedSkinIdleAnim(false);
    StopSequence(timing_);
    timing_ = StartSequence(*this, GameTiming());
    if (AudioManager* audio = AudioManager::Instance()) audio->BGMVolumeMin();
    FlurryManager::SkinUse(UserLocalData::SkinID(), UserLocalData::BagID());
    // The player's crowd moves once the stick is first touched.
}

void GameController::StartBig() {
    if (mainPlayer) mainPlayer->CreateLooterForStart(10, true);
}

void GameController::AddMember() {
    if (mainPlayer) mainPlayer->AddNewMember(1, false);
}

// Our baked bodies take their frames from one set made per body shape when the skins load, and
// every model of that shape shares it: no frames are made per leader, so none are left to drop.
void GameController::ReleaseUsedSkinIdleAnim(bool /*includeMain*/) {
    Log::Info("relese used skin idle anim");
}

Sequence GameController::GameTiming() {
    remainTime = kRoundSeconds;
    timer_ = kRoundSeconds;
    FlurryManager::StageStart(1);
    while (true) {
        // The per-frame step of the clock, while time is left.
        while (remainTime > 0.0f) {
            // The break and a lost focus hold the clock.
            if (Game::State() != GameState::Intermission && !focusPaused_) {
                timer_ -= Time::deltaTime();
                const float t = std::ceil(timer_);
                if (t < remainTime) {
                    remainTime = t;
                    ClockTick(static_cast<int>(t));
                }
            }
            if (remainTime > 0.0f) co_await NextFrame{};
        }
        FlurryStageExit(gainTimeChance < 1 ? 5 : 4);
        if (gainTimeChance < 1 || !AdsController::IsVideoAdsOK()) {
            if (GameMenu* hud = Hud()) hud->ShowTimeRunOut(false);
            StartSequence(*this, TimeRunOut(true));
            co_return;
        }
        // The offer is open before the HUD shows it: a HUD may answer at once (a panel missing
        // from its template gives up), and that answer must not be lost.
        PauseGame();
        gainExtTime = giveUpExtTime = false;
        offeringExtTime_ = true;
        if (GameMenu* hud = Hud()) hud->ShowTimeRunOut(true);
        while (!gainExtTime && !giveUpExtTime) co_await NextFrame{};
        offeringExtTime_ = false;
        if (!gainExtTime) {
            StartSequence(*this, TimeRunOut(false));
            co_return;
        }
        // Thirty seconds more, on the same clock, from this frame on.
        timer_ = remainTime = kExtraSeconds;
        if (GameMenu* hud = Hud()) hud->UpdateTimeShow(remainTime);
    }
}

void GameController::ClockTick(int t) {
    GameMenu* hud = Hud();
    if (hud) hud->UpdateTimeShow(static_cast<float>(t));
    switch (t) {
        case 90:
            FlurryManager::StageStart(2);
            FlurryStageExit(1);
            break;
        case 65:
        case 64:
        case 63:
        case 62:
        case 61:
            if (hud) hud->ShowWarningCountdown(static_cast<float>(t), true);
            break;
        case 60:
            FlurryManager::StageStart(3);
            FlurryStageExit(2);
            // The break stands before the HUD shows it: a HUD may go on at once (a break panel
            // missing from its template), and that must not leave the round paused.
            StartIntermission();
            if (hud) hud->ShowIntermission();
            break;
        case 30:
            if (!isInOvertime) {
                FlurryManager::StageStart(4);
                FlurryStageExit(3);
            }
            break;
        case 5:
        case 4:
        case 3:
        case 2:
        case 1:
            if (hud) hud->ShowWarningCountdown(static_cast<float>(t), false);
            break;
        default:
            break;
    }
}

void GameController::FlurryStageExit(int stage) {
    FlurryManager::StageExit(stage, mainPlayer ? mainPlayer->TotalSize() : 0);
}

int GameController::GetStage() const {
    if (isInOvertime) return 5;
    return std::clamp(4 - static_cast<int>(std::floor(remainTime / 30.0f)), 1, 4);
}

float GameController::GameRoundProgress() const {
    return 1.0f - std::clamp(remainTime / kRoundSeconds, 0.0f, 1.0f);
}

bool GameController::IsLuckyRound() {
    const int n = GameStatistics::SurviveRoundCount();
    return n == 1 || n % 3 == 0;
}

void GameController::StartIntermission() {
    Game::SetState(GameState::Intermission);
    PauseGame();
}

void GameController::FinishIntermission() {
    if (Game::State() != GameState::Intermission) return;
    Game::SetState(GameState::Running);
    if (LooterManager* manager = LooterManager::Instance())
        for (LooterBellWether* leader : manager->BellWethers)
            if (auto* computer = leader ? leader->gameObject().GetComponent<Computer>() : nullptr)
                computer->EnterSecondStage();
    ContinueGame();
}

void GameController::PauseGame() {
    Stick().StopInput();
    LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    manager->StopSimulate();
    for (LooterBellWether* leader : manager->BellWethers)
        if (leader && !leader->hasKilled && leader->controller) leader->controller->StopPlay();
}

void GameController::ContinueGame() {
    Stick().StartInput();
    LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    manager->StartSimulate();
    for (LooterBellWether* leader : manager->BellWethers)
        if (leader && !leader->hasKilled && leader->controller) leader->controller->StartPlay();
}

void GameController::GainExtTime() {
    if (!offeringExtTime_ || gainTimeChance < 1) return;
    isInOvertime = true;
    FlurryManager::StageStart(5);
    ContinueGame();
    gainExtTime = true;
    gainTimeChance -= 1;
}

void GameController::GiveUpExtTime() { giveUpExtTime = true; }

// --- the end of the round ------------------------------------------------------------------

Sequence GameController::TimeRunOut(bool withDelay) {
    GameResult* result = GameResult::Instance();
    if (result) result->Capture();
    const int rank = result ? result->PlayerRank() : 0;
    FlurryRank(rank);
    GameStatistics::PlayerSurvive(result && result->PlayerIsVictory());
    GameFinish();
    // The crowds go on for a moment (their contacts still convert and eliminate) while the
    // stick is off and the player's leader runs straight on.
    if (withDelay) co_await Seconds{kTimeOutDelay};
    PauseGame();
    if (LooterManager* manager = LooterManager::Instance()) manager->StopSimulate();
    CloseHud();
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUIWithEnter(IsLuckyRound() ? UIInfo::RewardMenu : UIInfo::Rankboard);
}

void GameController::FlurryRank(int rank) {
    FlurryManager::PlayerRank(isInOvertime ? 5 : 4, rank);
    Log::Info("is in overtime{0} rank {1}", isInOvertime, rank);
    FlurryManager::RecordFlurry(isInOvertime ? Event_Player::rank_overtime : Event_Player::rank_timeout,
                                rank);
}

void GameController::GameFinish() {
    StopSequence(timing_);
    offeringExtTime_ = focusPaused_ = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->BGMVolumeMax();
    const GameResult* result = GameResult::Instance();
    GameStatistics::GameRoundSettlement(result && result->PlayerIsNo1());
    AchievementManager::RoundSettlement();
    Messenger::Broadcast(MsgType::GameFinish);
    Game::SetState(GameState::Settlement);
    Stick().StopInput();
}

void GameController::GameOver(const std::string& killerName) {
    GameResult* result = GameResult::Instance();
    if (result) result->Capture();
    // The player's group is marked eliminated already: its place is behind every living one.
    int rank = 1;
    if (const LooterManager* manager = LooterManager::Instance())
        for (const LooterBellWether* leader : manager->BellWethers)
            if (leader && !leader->hasKilled) ++rank;
    FlurryManager::RecordFlurry(Event_Player::rank_die, rank);
    FlurryManager::PlayerDeath(GetStage());
    GameStatistics::PlayerDeath();
    GameFinish();
    PauseGame();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Dead);
    CloseHud();
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUIWithEnter(UIInfo::DeadMenu, [killerName, rank](BaseView* view, const std::any&) {
            if (auto* menu = dynamic_cast<DeadMenu*>(view)) menu->SetInfo(killerName, rank, 1);
        });
}

// --- focus ---------------------------------------------------------------------------------

void GameController::OnApplicationFocus(bool focused) {
    if (focused) {
        Platform::ClearNotificationAlarm();
        return;
    }
    Platform::SetNotificationAlarm();
    // Only a round in play pauses: the break and the extra-time offer already stand still.
    if (!Game::IsRunning() || !timing_.IsRunning() || offeringExtTime_ || focusPaused_) return;
    focusPaused_ = true;
    PauseGame();
    if (GameMenu* hud = Hud()) hud->ShowPaused(true);
}

void GameController::ContinueAfterPause() {
    if (!focusPaused_) return;
    focusPaused_ = false;
    ContinueGame();
    if (GameMenu* hud = Hud()) hud->ShowPaused(false);
}

void GameController::OnApplicationQuit() { Platform::SetNotificationAlarm(); }

// --- helpers -------------------------------------------------------------------------------

GameMenu* GameController::Hud() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->GetOpenedView<GameMenu>(UIInfo::GameMenu) : nullptr;
}

void GameController::CloseHud() {
    UIManager* ui = UIManager::Instance();
    if (ui && Hud()) ui->CloseUI(UIInfo::GameMenu);
}

Joystick& GameController::Stick() { return gameObject().scene().Extension<Joystick>(); }

}  // namespace mobtown
