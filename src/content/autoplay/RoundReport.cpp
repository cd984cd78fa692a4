/*
 * Records what happened in each round by listening to the views being opened and to the game's
 * start and finish messages. A record opens with the main menu, takes the starting balances at the
 * start and the outcome at the finish, and is closed when the main menu next opens. Fill writes
 * the closed rounds and the settings store as JSON; a round still open is left out.
 */
#include "content/autoplay/RoundReport.h"

#include <variant>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Settings.h"
#include "game/core/Messenger.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

// The stage the round controller reports while the extra time runs.
constexpr int kOvertimeStage = 5;

nlohmann::json BalanceJson(int before, int after) { return {{"before", before}, {"after", after}}; }

nlohmann::json RoundJson(const RoundReport::Round& r) {
    nlohmann::json ranking = nlohmann::json::array();
    for (const RoundReport::Place& p : r.ranking)
        ranking.push_back({{"id", p.id},
                           {"name", p.name},
                           {"isDead", p.isDead},
                           {"bodyCount", p.bodyCount},
                           {"level", p.level},
                           {"reward", p.reward}});
    // The end is only death or timeout; extra time is a separate flag, so a round that ran out in
    // extra time reads "timeout" with overtime true.
    return {{"index", r.index},
            {"end", r.died ? "death" : "timeout"},
            {"overtime", r.overtime},
            {"playerRank", r.playerRank},
            {"ranking", ranking},
            {"player",
             {{"maxSize", r.maxSize},
              {"kills", r.kills},
              {"convert", r.convert},
              {"convertOther", r.convertOther}}},
            {"coins", BalanceJson(r.before.coins, r.after.coins)},
            {"level", BalanceJson(r.before.level, r.after.level)},
            {"ex", BalanceJson(r.before.ex, r.after.ex)},
            {"screens", r.screens},
            {"frames", r.frames}};
}

}  // namespace

void RoundReport::Awake() {
    SingletonScene<RoundReport>::Awake();
    // An instance already marked for destruction must not subscribe, or its callbacks would feed a
    // second record.
    if (IsPendingDestroy()) return;
    if (UIManager* ui = UIManager::Instance())
        listener_ = ui->AddOpenedListener([this](const UIData& view) { OnViewOpened(view); });
    else
        Log::Warning("round report: no view manager in the scene, the rounds' screens go unrecorded");
    Messenger::AddListener(MsgType::GameStart, this, &RoundReport::OnGameStart);
    Messenger::AddListener(MsgType::GameFinish, this, &RoundReport::OnGameFinish);
}

void RoundReport::OnDestroy() {
    // The view manager may already be gone at teardown, and listener_ is unset if Awake found
    // none.
    if (UIManager* ui = UIManager::Instance(); ui && listener_) ui->RemoveOpenedListener(listener_);
    Messenger::RemoveListener(MsgType::GameStart, this, &RoundReport::OnGameStart);
    Messenger::RemoveListener(MsgType::GameFinish, this, &RoundReport::OnGameFinish);
    SingletonScene<RoundReport>::OnDestroy();
}

RoundReport::Balance RoundReport::BalanceNow() {
    return {GamePoint::Point(), LevelManager::PlayerLevel(), LevelManager::CurrentEX()};
}

void RoundReport::OnViewOpened(const UIData& view) {
    if (view.name == UIInfo::MainMenu.name) {
        // A menu that opens before the round has finished closes nothing: the same record stays
        // open and goes on collecting screens.
        if (current_ && current_->finished) {
            // The boards are left: what they paid is in the ranking and the balances now.
            Round& r = *current_;
            r.after = BalanceNow();
            if (const GameResult* result = GameResult::Instance()) {
                r.ranking.clear();
                for (const GameResult::PlayerInfo& p : result->Ranking())
                    r.ranking.push_back({p.ID, p.playerName, p.isDead, p.bodyCount, p.playerLevel, p.reward});
            }
            // Until here frames holds the frame count at the record's opening: opened at 120 and
            // closed at 4620, the round lasted 4500 frames.
            r.frames = Time::frameCount() - r.frames;
            // The record is moved out and then reset, so r must not be used after these two lines.
            rounds_.push_back(std::move(r));
            current_.reset();
            // An unset roundsToPlay never ends the run. With 2, the second closed round brings the
            // size to 2 and requests the quit.
            if (roundsToPlay && static_cast<int>(rounds_.size()) >= *roundsToPlay) {
                Log::Info("autoplay: {0} round(s) played, the run ends", rounds_.size());
                App::RequestQuit();
            }
        }
        if (!current_) {
            current_ = Round{};
            current_->index = static_cast<int>(rounds_.size());
            current_->frames = Time::frameCount();  // the start, until the round closes
        }
    }
    // Comes after the menu handling, so the main menu is the first screen of the new round and not
    // the last of the closed one.
    if (current_) current_->screens.push_back(view.name);
}

void RoundReport::OnGameStart() {
    if (!current_) return;
    current_->started = true;
    current_->before = BalanceNow();
}

void RoundReport::OnGameFinish() {
    // A finish without a recorded start is ignored, since the record would have no starting
    // balances.
    if (!current_ || !current_->started) return;
    Round& r = *current_;
    r.finished = true;
    const LooterManager* crowds = LooterManager::Instance();
    // The first crowd in the list is taken as the player's; with no manager or an empty list the
    // round counts as not died.
    const LooterBellWether* player =
        crowds && !crowds->BellWethers.empty() ? crowds->BellWethers.front() : nullptr;
    r.died = player && player->hasKilled;
    const RoundControl* round = RoundControl::Current();
    r.overtime = round && round->GetStage() == kOvertimeStage;
    r.playerRank = GameResult::Instance() ? GameResult::Instance()->PlayerRank() : 0;
    r.maxSize = GameStatistics::SingleRoundMaxSize();
    r.kills = GameStatistics::SingleRoundKillCount();
    r.convert = GameStatistics::SingleRoundConvert();
    r.convertOther = GameStatistics::SingleRoundConvertOther();
}

void RoundReport::Fill(nlohmann::json& report) const {
    nlohmann::json rounds = nlohmann::json::array();
    for (const Round& r : rounds_) rounds.push_back(RoundJson(r));
    report["rounds"] = rounds;
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : Settings::Store().Entries()) {
        // Entries are taken to be either int32 or string; a value of another type would make
        // std::get throw.
        if (const int32_t* number = std::get_if<int32_t>(&value))
            store[key] = *number;
        else
            store[key] = std::get<std::string>(value);
    }
    report["store"] = store;
}

RoundReport& AddRoundReport(Scene& scene) {
    return *scene.CreateGameObject("RoundReport")->AddComponent<RoundReport>();
}

}  // namespace mobtown::content
