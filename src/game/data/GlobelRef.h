// The scene-wide tuning values: curves of the stolen objects' jump and of the flying coins,
// occluder fading, the refresh rules of the stealable fields and the member conversion time.
// One instance lives in the game scene. Fields carry the game's tuned values; the scene set-up
// may replace them.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/flow/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/foundation/RangeFloat.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class GlobelRef : public SingletonScene<GlobelRef> {
public:
    /// A refresh cooldown that changes over the round: from `start` seconds at the round's start
    /// to `end` seconds at its end, along `refreshCDCurve`.
    struct RefreshCDInfo {
        float start = 20;
        float end = 10;
        AnimationCurve refreshCDCurve = AnimationCurve::Linear(0, 0, 1, 1);

        /// The cooldown at the current round progress.
        float CD() const;
        /// The cooldown at round progress p (0 at the round's start, 1 at its end).
        float CD(float p) const { return Lerp(start, end, refreshCDCurve.Evaluate(p)); }
    };

    GlobelRef();

    AnimationCurve JumpCurve;     ///< position along a stolen object's jump path, by rate
    AnimationCurve ScaleCurve;    ///< its shrink during the jump (0 whole, 1 gone)
    AnimationCurve RotateCurve;   ///< its spin, as a share of its random angle
    AnimationCurve DeflectCurve;  ///< the tilt of its spin axis
    Material TransparencyMat;     ///< template of the see-through material of faded occluders
    Color canEnterColor;          ///< tint of a faded building the player can enter
    Color cannotEnterColor;       ///< tint of one the player cannot enter
    RangeFloat canEnterAlpha{0.4f, 0.95f};
    RangeFloat cannotEnterAlpha{0.6f, 0.95f};
    AnimationCurve PointScaleCurve;          ///< scale of a flying coin, by rate
    AnimationCurve PointMoveCurve;           ///< progress of a flying coin along its path, by rate
    AnimationCurve probCurve;                ///< chance of a high-density refill, by round progress
    float stolenProportionThreshold = 0.5f;  ///< share of a field's value stolen before it may refill
    float forceProtectTime = 15;             ///< seconds of refill lock after a computer crowd steals
    float userForceProtectTime = 20;         ///< seconds of refill lock after the player's crowd steals
    float distanceThreshold = 15;            ///< metres: a computer leader this near blocks a refill
    float userDistanceThreshold = 20;        ///< metres: the player's leader this near blocks a refill
    float refreshCheckInterval = 2;          ///< seconds between the map's refill checks
    RefreshCDInfo HouseRefreshCD;
    RefreshCDInfo RoadRefreshCD;
    float minConvertDuration = 0.2f;  ///< seconds
    float maxConvertDuration = 0.4f;  ///< seconds
    AnimationCurve convertDurationCurve = AnimationCurve::Linear(0, 1, 1, 0);

    // The curves of the scene's instance at `rate`; without an instance, the tuned defaults.
    static float JumpCurveEval(float rate);
    static float ScaleCurveEval(float rate);
    static float RotateCurveEval(float rate);
    static float DeflectCurveEval(float rate);
    static float PointScaleEval(float rate);
    static float PointMoveEval(float rate);
    /// The chance of a high-density refill now: probCurve at the current round progress.
    static float HighDensityProb();

    /// Protection time of a member that has just joined, by the joining streak's rate (0..1):
    /// from maxConvertDuration at rate 0 to minConvertDuration at rate 1 with the straight curve.
    float ConvertDuation(float rate) const;

    /// Where the round is: 0 at its start, 1 at its end. The round controller installs the source;
    /// until then (and outside the game scene) the round reads as just begun.
    static float RoundProgress();
    static void SetRoundProgressSource(std::function<float()> source);
};

}  // namespace mobtown
