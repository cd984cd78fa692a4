/*
 * Records how every crowd fares during a round and turns it into JSON. While the game runs, Update
 * advances a play clock, notes eliminations and samples sizes by the second; group messages
 * between enable and disable add to the won and lost counts. Fill then joins these records with
 * the leaders' present state. Records and leaders are matched by index, so a group's id has to
 * equal its place in the crowd's list.
 */
#include "content/scenarios/TownReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Time.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/LooterBellWether.h"
#include "game/data/DataManager.h"
#include "game/opponents/Computer.h"

namespace mobtown::content {
namespace {

// An hour of play sampled once a second, reserved so that a sample allocates nothing.
constexpr size_t kReservedSeconds = 3600;

// Finds the index by address, so the item must point into this very list: its third element gives
// 2, while an equal copy stored elsewhere gives null, as do a null item and an empty list.
template <typename T>
nlohmann::json IndexIn(const T* item, const std::vector<T>& list) {
    if (!item || list.empty() || item < list.data() || item >= list.data() + list.size()) return nullptr;
    return static_cast<int>(item - list.data());
}

}  // namespace

// The records are sized once, here, so the crowds must already be in the scenario; a group added
// later is left out of the samples and the report.
TownReport::TownReport(const CrowdScenario& crowd) : crowd_(crowd) {
    records_.resize(crowd.leaders().size());
    for (Record& r : records_) r.sizes.reserve(kReservedSeconds);
}

void TownReport::OnEnable() {
    Messenger::AddListener(MsgType::GroupSizeChange, this, &TownReport::OnGroupSizeChange);
}

void TownReport::OnDisable() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, this, &TownReport::OnGroupSizeChange);
}

void TownReport::OnGroupSizeChange(const GroupChange& change) {
    // An id without a record is dropped rather than used as an index.
    if (change.groupID < 0 || change.groupID >= static_cast<int>(records_.size())) return;
    Record& r = records_[static_cast<size_t>(change.groupID)];
    if (change.kind == GroupChangeKind::Converted) ++r.won;
    if (change.kind == GroupChangeKind::Lost) ++r.lost;
}

void TownReport::Sample() {
    const auto& leaders = crowd_.leaders();
    for (size_t i = 0; i < leaders.size() && i < records_.size(); ++i)
        records_[i].sizes.push_back(leaders[i]->TotalSize());
    // The count is also the next second due, and matches the length of each sizes list.
    ++samples_;
}

void TownReport::Update() {
    if (!Game::IsRunning()) return;
    if (samples_ == 0) Sample();  // second 0: the sizes the round started with
    // The clock stands still while the game is not running. A second is due once the clock plus
    // half a frame reaches it: with frames of 0.1 s, second 1 is not taken at 0.9 but at 1.0. A
    // long frame can owe several seconds, which then get the same sizes.
    played_ += Time::deltaTime();
    const auto& leaders = crowd_.leaders();
    // The negative start value marks an elimination not yet noted, so the first frame that sees it
    // sets the time and later ones leave it.
    for (size_t i = 0; i < leaders.size() && i < records_.size(); ++i)
        if (leaders[i]->hasKilled && records_[i].eliminatedAt < 0) records_[i].eliminatedAt = played_;
    // A sample for every whole second passed, taken at the frame nearest to it.
    while (static_cast<double>(samples_) <= played_ + 0.5 * Time::deltaTime()) Sample();
}

void TownReport::Fill(nlohmann::json& report) const {
    nlohmann::json crowds = nlohmann::json::array();
    const auto& leaders = crowd_.leaders();
    const ComputerDifficulty* grades = DataManager::ComputerData();
    const AIPresets* presets = DataManager::AIData();
    for (size_t i = 0; i < leaders.size() && i < records_.size(); ++i) {
        const LooterBellWether& leader = *leaders[i];
        const Record& r = records_[i];
        nlohmann::json c;
        c["group"] = leader.GroupID;
        c["name"] = leader.PlayerName;
        c["level"] = leader.PlayerLevel;
        c["look"] = {{"skin", leader.SkinID}, {"bag", leader.BagID}};
        const auto* computer = dynamic_cast<const Computer*>(leader.controller);
        if (computer && grades) {
            nlohmann::json grade = IndexIn(computer->difficulty, grades->computerInfos);
            // Grades are written from one, so index 0 becomes 1; a grade that was not found stays
            // null.
            c["grade"] = grade.is_null() ? grade : nlohmann::json(grade.get<int>() + 1);
        } else {
            c["grade"] = nullptr;  // the player's crowd has none
        }
        if (computer && presets)
            c["preset"] = {{"decision", IndexIn(computer->aiBehavior.decision, presets->decisionPresets)},
                           {"sensitive", IndexIn(computer->aiBehavior.sensitive, presets->sensitivePresets)}};
        else
            c["preset"] = nullptr;
        c["sizes"] = r.sizes;
        c["steals"] = leader.stealCount;
        // Rounded to two decimals: 12.346 becomes 12.35.
        c["stolenValue"] = std::round(leader.score * 100.0f) / 100.0f;
        c["membersWon"] = r.won;
        c["membersLost"] = r.lost;
        c["kills"] = leader.killCount;
        c["finalSize"] = leader.TotalSize();
        if (leader.hasKilled) {
            // The killer's id is used as an index into the leaders; one outside the list leaves
            // the name null.
            const LooterBellWether* by =
                leader.killBy >= 0 && leader.killBy < static_cast<int>(leaders.size())
                    ? leaders[static_cast<size_t>(leader.killBy)]
                    : nullptr;
            c["end"] = {
                {"how", "eliminated"},
                {"by", by ? nlohmann::json(by->PlayerName) : nlohmann::json(nullptr)},
                {"atSecond", r.eliminatedAt >= 0 ? nlohmann::json(std::round(r.eliminatedAt)) : nullptr}};
        } else {
            c["end"] = {{"how", "alive"}, {"rank", leader.realTimeRank}};
        }
        crowds.push_back(std::move(c));
    }
    report["crowds"] = std::move(crowds);
}

}  // namespace mobtown::content
