// A refresh field of the town: a house with its contents or a stretch of road with its cars and
// trees. It owns the stealable objects under it and puts them all back once more than its share
// has been stolen, nothing is in flight, its cooldown and lock have run out and no leader stands
// near. A field may hold a second, high-density set shown on some refills only, more often as
// the round goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/crowd/MapField.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Stolenable;
class Transform;

/// Selects the cooldown record.
enum class FieldType : int32_t { House = 0, Road = 1 };

class RefreshField : public AdvanceComponent, public MapField {
public:
    FieldType fieldType = FieldType::House;
    /// The field has separate low- and high-density sets under the two roots.
    bool withDensityLevel = false;
    Transform* lowDensityRoot = nullptr;
    Transform* highDensityRoot = nullptr;
    /// Scenery that goes with the high-density set (removed with it on weak devices).
    Transform* MarkDestoryRoot = nullptr;
    /// The field's centre; its height is ignored.
    Vec3 FieldCenter;

    std::vector<Stolenable*> lowDensityItems;
    std::vector<Stolenable*> highDensityItems;
    bool hasInit = false;
    /// Objects stolen here whose jump is still running.
    int stealingItemCount = 0;
    /// Density of the current fill: 0 low, 1 high.
    int curLevel = 0;
    float lowValueSum = 0;
    float highValueSum = 0;
    /// Value stolen since the last reset.
    float collectSum = 0;
    /// Seconds before the field may refill.
    float refreshCoolDown = 0;
    /// Seconds of refill lock left after the latest theft.
    float forceProtectionTimer = 0;

    /// Drives the jumps of stolen objects and runs the two timers down, round or not.
    void Update() override;

    /// Collects the objects under the roots (once); on devices whose tier asks for it, the
    /// high-density set and its scenery are removed first.
    void Init() override;
    void Reset(bool gameRoundFirst) override;
    void Refresh() override;
    bool CheckRefreshState() override;
    /// A theft began: its value counts, it is in flight, and the refill lock restarts (never shorter).
    void StealBegin(const Stolenable& item, bool isMainPlayer);
    /// A stolen object's jump is over (or it vanished off screen).
    void StealEnd() { --stealingItemCount; }

    /// The editing action: the field's own position becomes its centre.
    void ResetCenter() { FieldCenter = Position(); }
    Vec3 CenterPosition() const { return {FieldCenter.x, 0, FieldCenter.z}; }
    /// The cooldown for a new fill at the current round progress.
    float RefreshCD() const;
    /// The value of the current fill.
    float CurLevelSum() const { return curLevel == 0 ? lowValueSum : lowValueSum + highValueSum; }
    bool IsRefreshCD() const { return refreshCoolDown > 0; }
    bool InForceProtect() const { return forceProtectionTimer > 0; }

private:
    void Collect(Transform* root, std::vector<Stolenable*>& into, float& sum, bool hide);
};

}  // namespace mobtown
