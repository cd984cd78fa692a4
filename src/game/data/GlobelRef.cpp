// The tuned values of the scene-wide tuning component and its curve look-ups.
#include "game/data/GlobelRef.h"

namespace mobtown {

namespace {

// A stolen object leaves its place slowly and speeds up into the bag.
AnimationCurve TunedJump() { return AnimationCurve({{0, 0, 0, 0.6f}, {1, 1, 1.4f, 0}}); }
// It keeps its size for most of the flight and vanishes at the end.
AnimationCurve TunedScale() {
    return AnimationCurve({{0, 0, 0, 0}, {0.6f, 0.2f, 0.9f, 0.9f}, {1, 1, 2.8f, 0}});
}
AnimationCurve TunedRotate() { return AnimationCurve::Linear(0, 0, 1, 1); }
// The spin axis tips over in the first half of the flight.
AnimationCurve TunedDeflect() { return AnimationCurve({{0, 0, 0, 2.5f}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}); }
// A coin pops up past its size, settles and shrinks a little as it lands.
AnimationCurve TunedPointScale() {
    return AnimationCurve({{0, 0, 0, 8}, {0.15f, 1.25f, 0, 0}, {0.4f, 1, -0.5f, -0.5f}, {1, 0.7f, -0.5f, 0}});
}
AnimationCurve TunedPointMove() { return AnimationCurve({{0, 0, 0, 0.3f}, {1, 1, 2, 0}}); }
// High-density refills grow likelier as the round goes on, so late rounds stay busy.
AnimationCurve TunedProb() { return AnimationCurve({{0, 0.1f}, {0.5f, 0.3f}, {1, 0.6f}}); }

const GlobelRef::RefreshCDInfo& TunedHouseCD() {
    static const GlobelRef::RefreshCDInfo cd{25, 12, AnimationCurve::Linear(0, 0, 1, 1)};
    return cd;
}
const GlobelRef::RefreshCDInfo& TunedRoadCD() {
    static const GlobelRef::RefreshCDInfo cd{15, 8, AnimationCurve::Linear(0, 0, 1, 1)};
    return cd;
}

std::function<float()>& ProgressSource() {
    static std::function<float()> source;
    return source;
}

// The instance's curve, or the tuned one when the scene has no instance.
// One instantiation, and so one fallback, per curve.
template <AnimationCurve GlobelRef::*Member, AnimationCurve (*Tuned)()>
float EvalOnInstance(float t) {
    if (const GlobelRef* g = GlobelRef::Instance()) return (g->*Member).Evaluate(t);
    static const AnimationCurve fallback = Tuned();
    return fallback.Evaluate(t);
}

}  // namespace

GlobelRef::GlobelRef()
    : JumpCurve(TunedJump()),
      ScaleCurve(TunedScale()),
      RotateCurve(TunedRotate()),
      DeflectCurve(TunedDeflect()),
      TransparencyMat(Color(1, 1, 1, 1), "Transparency"),
      canEnterColor(0.75f, 0.95f, 1.0f, 1.0f),
      cannotEnterColor(1.0f, 0.82f, 0.78f, 1.0f),
      PointScaleCurve(TunedPointScale()),
      PointMoveCurve(TunedPointMove()),
      probCurve(TunedProb()),
      HouseRefreshCD(TunedHouseCD()),
      RoadRefreshCD(TunedRoadCD()) {
    TransparencyMat.alphaBlend = true;
    TransparencyMat.SetFloat(Material::kAlphaID, 1.0f);
}

float GlobelRef::RefreshCDInfo::CD() const { return CD(GlobelRef::RoundProgress()); }

float GlobelRef::JumpCurveEval(float rate) { return EvalOnInstance<&GlobelRef::JumpCurve, TunedJump>(rate); }
float GlobelRef::ScaleCurveEval(float rate) {
    return EvalOnInstance<&GlobelRef::ScaleCurve, TunedScale>(rate);
}
float GlobelRef::RotateCurveEval(float rate) {
    return EvalOnInstance<&GlobelRef::RotateCurve, TunedRotate>(rate);
}
float GlobelRef::DeflectCurveEval(float rate) {
    return EvalOnInstance<&GlobelRef::DeflectCurve, TunedDeflect>(rate);
}
float GlobelRef::PointScaleEval(float rate) {
    return EvalOnInstance<&GlobelRef::PointScaleCurve, TunedPointScale>(rate);
}
float GlobelRef::PointMoveEval(float rate) {
    return EvalOnInstance<&GlobelRef::PointMoveCurve, TunedPointMove>(rate);
}
float GlobelRef::HighDensityProb() {
    return EvalOnInstance<&GlobelRef::probCurve, TunedProb>(RoundProgress());
}

float GlobelRef::ConvertDuation(float rate) const {
    return Lerp(minConvertDuration, maxConvertDuration, convertDurationCurve.Evaluate(rate));
}

float GlobelRef::RoundProgress() { return ProgressSource() ? Clamp01(ProgressSource()()) : 0.0f; }

void GlobelRef::SetRoundProgressSource(std::function<float()> source) {
    ProgressSource() = std::move(source);
}

}  // namespace mobtown
