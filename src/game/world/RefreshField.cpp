/*
 * Gathers the stealable objects under a field, tallies what is stolen from them and decides when
 * the field may be filled again. Init must come first, since it fills the two item lists and value
 * sums the rest works on. Each theft enters through StealBegin and leaves through StealEnd, both
 * called by Stolenable, while Update moves the flying objects and runs the timers down.
 * CheckRefreshState only answers; Refresh does the refill through Reset, which starts the tally
 * and timers afresh.
 */
#include "game/world/RefreshField.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

// The tuning values without a scene instance are the game's tuned defaults.
const GlobelRef& Tuning() {
    static const GlobelRef defaults;
    const GlobelRef* ref = GlobelRef::Instance();
    return ref ? *ref : defaults;
}

}  // namespace

// A null root means the field's own object, so everything below the field is searched.
void RefreshField::Collect(Transform* root, std::vector<Stolenable*>& into, float& sum, bool hide) {
    std::vector<Stolenable*> found;
    (root ? root->gameObject() : gameObject()).GetComponentsInChildren(found, true);
    for (Stolenable* item : found) {
        if (item->gameObject().IsPendingDestroy()) continue;  // a removed high-density set
        // Stolenable::Reset on an object without a recorded pose only records and returns, so
        // recording here lets the first Reset restore it fully.
        item->RecordInfo();
        item->HostField = this;
        sum += item->Value;
        into.push_back(item);
        if (hide) item->Hide();
    }
}

void RefreshField::Init() {
    // A second pass could record objects in mid-jump and take that as their rest pose.
    if (hasInit) return;
    hasInit = true;
    // Weak devices drop the high-density set with its scenery; the field is then a single set
    // for the whole run. Done here rather than at creation, as the builder sets the roots after.
    if (highDensityRoot && QualityManager::ShouldRemoveHighBuild()) {
        gameObject().scene().Destroy(&highDensityRoot->gameObject());
        Log::Info("remove high density build {0}", gameObject().name());
        highDensityRoot = nullptr;
        withDensityLevel = false;
        if (MarkDestoryRoot) gameObject().scene().Destroy(&MarkDestoryRoot->gameObject());
        MarkDestoryRoot = nullptr;
    }
    curLevel = 0;
    lowValueSum = highValueSum = 0;
    lowDensityItems.clear();
    highDensityItems.clear();
    if (withDensityLevel) {
        Collect(lowDensityRoot, lowDensityItems, lowValueSum, false);
        Collect(highDensityRoot, highDensityItems, highValueSum, true);
    } else {
        Collect(nullptr, lowDensityItems, lowValueSum, false);
    }
}

// A high fill is the low set plus the high set, which is why the low items are reset in both cases
// and CurLevelSum adds both sums: with 10 low and 15 high, level 1 holds 25. The first fill of a
// round is always low and draws no random number.
void RefreshField::Reset(bool gameRoundFirst) {
    collectSum = 0;
    // Stolenable::Reset drops a running jump without calling StealEnd, so the count starts again
    // here.
    stealingItemCount = 0;
    refreshCoolDown = RefreshCD();
    forceProtectionTimer = 0;
    for (Stolenable* item : lowDensityItems) item->Reset();
    // A field without a high set (none placed, or dropped on a weak device) always fills low.
    if (!gameRoundFirst && withDensityLevel && Random::Rules().Value() < GlobelRef::HighDensityProb()) {
        for (Stolenable* item : highDensityItems) item->Reset();
        curLevel = 1;
    } else {
        for (Stolenable* item : highDensityItems) item->Hide();
        curLevel = 0;
    }
}

void RefreshField::Refresh() {
    Reset(false);
    Log::Info("Field {0} refresh {1}", gameObject().name(), curLevel == 1 ? "High Density" : "Low Density");
}

float RefreshField::RefreshCD() const {
    const GlobelRef& ref = Tuning();
    return (fieldType == FieldType::Road ? ref.RoadRefreshCD : ref.HouseRefreshCD).CD();
}

void RefreshField::StealBegin(const Stolenable& item, bool isMainPlayer) {
    collectSum += item.Value;
    ++stealingItemCount;
    const GlobelRef& ref = Tuning();
    // A shorter lock never cuts a longer one: with 3 seconds left, a theft worth 2 leaves 3.
    forceProtectionTimer =
        std::max(forceProtectionTimer, isMainPlayer ? ref.userForceProtectTime : ref.forceProtectTime);
}

bool RefreshField::CheckRefreshState() {
    const GlobelRef& ref = Tuning();
    // An empty fill never qualifies (the town's check refuses such fields).
    const float sum = CurLevelSum();
    // The share must exceed the threshold: at 0.5 and a sum of 20, 10 stolen is not enough but 11
    // is. Testing the sum first also keeps the division from zero.
    if (sum <= 0 || collectSum / sum <= ref.stolenProportionThreshold) return false;
    if (stealingItemCount > 0 || refreshCoolDown > 0 || forceProtectionTimer > 0) return false;
    const LooterManager* manager = LooterManager::Instance();
    if (!manager) return true;
    const Vec3 center = CenterPosition();
    for (const LooterBellWether* leader : manager->BellWethers) {
        if (!leader || leader->hasKilled) continue;
        const float reach = leader->GroupID == 0 ? ref.userDistanceThreshold : ref.distanceThreshold;
        Vec3 at = leader->transform().position();
        // The centre has height 0, so flattening the leader makes this a distance along the
        // ground.
        at.y = 0;
        if (Vec3::Distance(at, center) < reach) return false;
    }
    return true;
}

void RefreshField::Update() {
    for (Stolenable* item : lowDensityItems)
        if (item->IsJumpAnim()) item->JumpAnimUpdate();
    for (Stolenable* item : highDensityItems)
        if (item->IsJumpAnim()) item->JumpAnimUpdate();
    const float dt = Time::deltaTime();
    // A timer may end slightly below zero; the checks ask only whether it is above.
    if (refreshCoolDown > 0) refreshCoolDown -= dt;
    if (forceProtectionTimer > 0) forceProtectionTimer -= dt;
}

}  // namespace mobtown
