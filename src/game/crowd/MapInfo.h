// The game map's one scene-wide description: where the crowds start, and the map's refresh
// fields (the areas whose stolen objects come back), which it prepares for the first round,
// resets between rounds and, while a round runs, asks at a fixed interval whether to refill.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/crowd/MapField.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class MapInfo : public SingletonScene<MapInfo> {
public:
    /// A square area where a key may appear.
    struct KeyBirthPoint {
        Vec3 center;
        float radius = 0;  ///< half the side of the square, metres
        /// `center` on the ground plus (x, 0, z), each drawn from [-radius, radius].
        Vec3 RandomPosition() const;
    };

    /// Computer crowds keep at least this distance from the player's start.
    static constexpr float kComputerStartClearance = 15.0f;

    std::vector<Vec3> AIBirthPoints;
    std::vector<Vec3> PlayerBirthPoints;
    /// The player's start in the very first round.
    Vec3 SpecialPoint{1, 1, 1};
    /// The player's start in the second and third rounds.
    std::vector<Vec3> GiftPoints;
    std::vector<KeyBirthPoint> keyBirthPoints;
    /// Seconds since the last refill check; holds still outside running play.
    float RefreshCheckTimer = 0;

    /// The map's refresh fields, in scene order: collected from the map object's descendants
    /// when the map is created (`CollectFields` again after adding some).
    std::vector<MapField*> fields;

    Vec3 RandomPlayerBirthPoint() const;
    Vec3 RandomGiftPoint() const;
    KeyBirthPoint RandomKeyBirthPoint() const;

    void Awake() override;
    /// Lists every field among the map object's descendants, inactive ones too.
    void CollectFields();
    /// Before the first round: every field collects its objects.
    void Init();
    /// Before every later round: every field back to a low fill with a fresh cooldown.
    void Reset();
    /// The refill check while the round runs.
    void LateUpdate() override;

    /// The player's start for a round: the special point when no round has been played, a
    /// gift point while fewer than three have, a player start point after that.
    Vec3 PlayerStartPoint(int playRoundCount) const;
    /// The computer start points farther than the clearance from `playerStart`, in map order.
    std::vector<Vec3> ComputerStartPoints(Vec3 playerStart) const;
    /// Takes a uniformly random point out of `points`. When none is left the map has too few
    /// computer starts: a warning, and a random computer start of the whole map instead.
    Vec3 TakeComputerStartPoint(std::vector<Vec3>& points) const;

    /// What is wrong with the designer's points, one sentence each (empty when sound): the
    /// nine computer crowds need nine starts clear of every possible player start.
    std::vector<std::string> CheckPoints() const;
};

}  // namespace mobtown
