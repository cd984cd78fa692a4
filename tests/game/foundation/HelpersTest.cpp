// The small vector, curve, list, transform and activation helpers.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/foundation/ArrayExtension.h"
#include "game/foundation/BezierCurve.h"
#include "game/foundation/MathExtension.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/foundation/TransformExtension.h"
#include "game/foundation/VectorExtension.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// The Bernstein form of the same curve, written independently of the nested lerps.
Vec3 Bernstein(Vec3 s, Vec3 m, Vec3 e, float t) {
    // The three weights add up to 1 for any t. At t = 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    return s * (u * u) + m * (2.0f * u * t) + e * (t * t);
}

TEST(BezierCurve, GivesTheQuadraticPointWithTheFactorClamped) {
    // The middle point pulls the curve but does not lie on it, so only the start and the end are
    // compared with the input points directly.
    const Vec3 start{0, 0, 0}, middle{2, 4, 0}, end{4, 0, 2};
    ExpectNear(BezierCurve::GetCurvePos(start, middle, end, 0.0f), start, 1e-5f, "start");
    ExpectNear(BezierCurve::GetCurvePos(start, middle, end, 1.0f), end, 1e-5f, "end");
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f})
        ExpectNear(BezierCurve::GetCurvePos(start, middle, end, t), Bernstein(start, middle, end, t), 1e-5f,
                   "inside");
    // Without the clamp, a factor of -1 or 3 would run along the parabola far beyond its ends.
    ExpectNear(BezierCurve::GetCurvePos(start, middle, end, -1.0f), start, 1e-5f, "below zero clamps");
    ExpectNear(BezierCurve::GetCurvePos(start, middle, end, 3.0f), end, 1e-5f, "above one clamps");
    // The flat overload at the half-way point: x = 0.5 * 2 + 0.25 * 4 = 2 and y = 0.5 * 4 = 2.
    const Vec2 p = BezierCurve::GetCurvePos(Vec2{0, 0}, Vec2{2, 4}, Vec2{4, 0}, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST(VectorExtension, ResetYAndSetYChangeOnlyTheHeight) {
    EXPECT_EQ(VectorExtension::ResetY({1, 2, 3}), (Vec3{1, 0, 3}));
    EXPECT_EQ(VectorExtension::SetY({1, 2, 3}, -5), (Vec3{1, -5, 3}));
}

TEST(MathExtension, RoundsHalvesToEvenAndClamps) {
    // 2.5 and 3.5 together tell half-to-even from the other rules: rounding halves up would give 3
    // for the first, and cutting off the fraction would give 3 for the second.
    const struct {
        float value;
        int rounded;
    } rounding[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-0.6f, -1}};
    for (const auto& c : rounding) EXPECT_EQ(MathExtension::RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(MathExtension::Clamp(12, 0, 9), 9);
    EXPECT_EQ(MathExtension::Clamp(-3, 0, 9), 0);
    EXPECT_EQ(MathExtension::Clamp(4, 0, 9), 4);
    EXPECT_FLOAT_EQ(MathExtension::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtension::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MathExtension::Clamp01(0.25f), 0.25f);
}

TEST(ArrayExtension, RandomValueDrawsEveryElementAndNothingElse) {
    // A fixed seed makes the draws the same in each run, so the test cannot fail by chance now and
    // then.
    Random random(7);
    const std::vector<int> list{21, 22, 23, 24};
    std::set<int> seen;
    // With four values and 400 draws, a fair draw that misses one of them is practically
    // impossible. Comparing whole sets catches both an element that is never drawn, such as the
    // last one, and a value from outside the list.
    for (int i = 0; i < 400; ++i) seen.insert(ArrayExtension::RandomValue(list, random));
    EXPECT_EQ(seen, (std::set<int>{21, 22, 23, 24}));
    // A built-in array goes through the same call as a vector.
    const int fixed[] = {33, 34};
    const int drawn = ArrayExtension::RandomValue(fixed, random);
    EXPECT_TRUE(drawn == 33 || drawn == 34) << drawn;
}

TEST(ArrayExtension, RandomValueOfAnEmptyListIsTheDefaultValue) {
    // An empty list must not be indexed. The result is the element type's default, so for pointers
    // the caller has to expect null.
    EXPECT_EQ(ArrayExtension::RandomValue(std::vector<int>{}), 0);
    EXPECT_EQ(ArrayExtension::RandomValue(std::vector<GameObject*>{}), nullptr);
}

TEST(ArrayExtension, RandomValueUsesTheRulesGeneratorByDefault) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The generator is shared, so it is seeded again before the second run. Without that the
    // second twenty draws would carry on from the first twenty and differ.
    Random::Rules().Seed(99);
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(ArrayExtension::RandomValue(list));
    Random::Rules().Seed(99);
    for (int i = 0; i < 20; ++i) second.push_back(ArrayExtension::RandomValue(list));
    EXPECT_EQ(first, second);
}

TEST(TransformExtension, ResetPutsTheTransformAtItsParentsOrigin) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    // The parent stands away from the world origin so that a reset of the local placement can be
    // told from a reset of the world position: the child must end at (5, 0, 5), not at zero.
    parent->transform().SetPosition({5, 0, 5});
    GameObject* child = scene.CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPlacement({1, 2, 3}, Quat::Yaw(90), {2, 2, 2});
    Transform& result = TransformExtension::Reset(child->transform());
    // The call hands back the transform it was given, so calls can be chained.
    EXPECT_EQ(&result, &child->transform());
    EXPECT_EQ(child->transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(child->transform().localRotation(), Quat::Identity());
    EXPECT_EQ(child->transform().localScale(), Vec3::One());
    EXPECT_EQ(child->transform().position(), (Vec3{5, 0, 5}));
}

// A plain global, because the component has no link to the test that made it. A test sets it to
// zero before it counts.
int gEnables = 0;
struct EnableCounter : Component {
    void OnEnable() override { ++gEnables; }
};

TEST(SceneObjectExtension, SmartSetActiveChangesTheObjectsOwnFlag) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->transform());
    auto* counter = child->AddComponent<EnableCounter>();
    // Cleared after the component is added, since adding it to an active object may already have
    // enabled it once.
    gEnables = 0;
    // The object is active already, so asking for the same state again must not run OnEnable a
    // second time. The call also takes a component and acts on its object.
    SceneObjectExtension::SmartSetActive(counter, true);
    EXPECT_EQ(gEnables, 0);
    SceneObjectExtension::SmartSetActive(child, false);
    EXPECT_FALSE(child->activeSelf());
    // The child was switched off just before and the parent is hidden now. A helper that compared
    // the wish with the state in the hierarchy could mix up the two flags here.
    parent->SetActive(false);
    SceneObjectExtension::SmartSetActive(*child, true);  // own flag, though the parent hides it
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    SceneObjectExtension::SmartSetActive(static_cast<GameObject*>(nullptr), true);  // nothing to do
}

TEST(ToggleActive, IsOnShowsTheActivesAndHidesTheDeactivesAndOffTheReverse) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("toggle");
    GameObject* onA = scene.CreateGameObject("onA");
    GameObject* onB = scene.CreateGameObject("onB");
    GameObject* off = scene.CreateGameObject("off");
    auto* toggle = root->AddComponent<ToggleActive>();
    toggle->actives = {onA, onB};
    toggle->deactives = {off};
    // On, off and on again, so that both directions are seen as real changes whatever state the
    // objects started in.
    for (bool isOn : {true, false, true}) {
        toggle->SetIsOn(isOn);
        EXPECT_EQ(toggle->IsOn(), isOn);
        EXPECT_EQ(onA->activeSelf(), isOn);
        EXPECT_EQ(onB->activeSelf(), isOn);
        EXPECT_EQ(off->activeSelf(), !isOn);
    }
    // The destroyed object stays in the toggle's list. Flushing finishes the destruction here, so
    // the next SetIsOn meets an entry whose object is gone and must still reach the others.
    scene.Destroy(onB);
    scene.FlushDestroyed();
    toggle->SetIsOn(false);  // a destroyed object in a list is skipped
    EXPECT_FALSE(onA->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

}  // namespace
}  // namespace mobtown
