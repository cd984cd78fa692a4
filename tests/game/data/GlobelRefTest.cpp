// The tuning component: conversion time, refresh cooldowns and the curves read through the
// scene's instance.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/data/GlobelRef.h"

namespace mobtown {
namespace {

// Checks the tuning component in three ways: values read from an instance that stands outside any
// scene, cooldown records that move between two times as the round goes on, and static evaluations
// that find their curves through GlobelRef::Instance(). Round progress comes from a callable
// installed with SetRoundProgressSource. That source is static and outlives a test, so the two
// tests that install one put an empty source back before they end.
TEST(GlobelRef, ConvertDuationFallsFromTheLongestToTheShortestTimeWithTheDefaultCurve) {
    GlobelRef tuning;
    struct Case {
        float rate, seconds;
    };
    // The last two rates lie outside 0 to 1 and must give the time of the nearer end: -1 answers
    // like 0, and 3 like 1.
    const Case cases[] = {{0, 0.4f}, {0.5f, 0.3f}, {1, 0.2f}, {-1, 0.4f}, {3, 0.2f}};
    for (const Case& c : cases) EXPECT_NEAR(tuning.ConvertDuation(c.rate), c.seconds, 1e-6f) << c.rate;
}

TEST(GlobelRef, ARefreshCooldownMovesFromStartToEndOverTheRound) {
    // The straight curve makes the blend easy to work out: at 0.25 the cooldown is 30 + (10 - 30)
    // * 0.25 = 25.
    GlobelRef::RefreshCDInfo cd{30, 10, AnimationCurve::Linear(0, 0, 1, 1)};
    EXPECT_FLOAT_EQ(cd.CD(0), 30);
    EXPECT_FLOAT_EQ(cd.CD(0.25f), 25);
    EXPECT_FLOAT_EQ(cd.CD(1), 10);

    float progress = 0.5f;
    // The lambda holds a reference to the local, so the new value set below is seen without
    // installing again. The source has to be cleared before that local goes away.
    GlobelRef::SetRoundProgressSource([&] { return progress; });
    EXPECT_FLOAT_EQ(cd.CD(), 20);
    progress = 7;  // a clock past its end reads as the round's end
    EXPECT_FLOAT_EQ(cd.CD(), 10);
    GlobelRef::SetRoundProgressSource({});
    // With no source the progress reads as 0, which gives the start time.
    EXPECT_FLOAT_EQ(cd.CD(), 30);
}

TEST(GlobelRef, TheTunedCooldownsGetShorterAsTheRoundGoesOn) {
    GlobelRef tuning;
    for (const auto* cd : {&tuning.HouseRefreshCD, &tuning.RoadRefreshCD}) {
        EXPECT_GT(cd->CD(0), cd->CD(0.5f));
        EXPECT_GT(cd->CD(0.5f), cd->CD(1));
        EXPECT_GT(cd->CD(1), 0);
    }
}

TEST(GlobelRef, TheStaticEvaluationsReadTheScenesInstance) {
    Scene scene;
    auto* tuning = scene.CreateGameObject("Tuning")->AddComponent<GlobelRef>();
    ASSERT_EQ(GlobelRef::Instance(), tuning);
    // Every curve gets a constant of its own, so an evaluation that read a neighbour's curve would
    // show up as a wrong number.
    tuning->JumpCurve = AnimationCurve::Constant(0.11f);
    tuning->ScaleCurve = AnimationCurve::Constant(0.22f);
    tuning->RotateCurve = AnimationCurve::Constant(0.33f);
    tuning->DeflectCurve = AnimationCurve::Constant(0.44f);
    tuning->PointScaleCurve = AnimationCurve::Constant(0.55f);
    tuning->PointMoveCurve = AnimationCurve::Constant(0.66f);
    tuning->probCurve = AnimationCurve::Linear(0, 0.1f, 1, 0.9f);
    EXPECT_FLOAT_EQ(GlobelRef::JumpCurveEval(0.5f), 0.11f);
    EXPECT_FLOAT_EQ(GlobelRef::ScaleCurveEval(0.5f), 0.22f);
    EXPECT_FLOAT_EQ(GlobelRef::RotateCurveEval(0.5f), 0.33f);
    EXPECT_FLOAT_EQ(GlobelRef::DeflectCurveEval(0.5f), 0.44f);
    EXPECT_FLOAT_EQ(GlobelRef::PointScaleEval(0.5f), 0.55f);
    EXPECT_FLOAT_EQ(GlobelRef::PointMoveEval(0.5f), 0.66f);

    GlobelRef::SetRoundProgressSource([] { return 0.75f; });
    // 0.1 + (0.9 - 0.1) * 0.75 = 0.7; once the source is cleared, the curve is read at 0.
    EXPECT_FLOAT_EQ(GlobelRef::HighDensityProb(), 0.7f);
    GlobelRef::SetRoundProgressSource({});
    EXPECT_FLOAT_EQ(GlobelRef::HighDensityProb(), 0.1f);
}

TEST(GlobelRef, WithoutAnInstanceTheTunedCurvesAnswer) {
    ASSERT_EQ(GlobelRef::Instance(), nullptr);
    GlobelRef tuned;  // not in a scene: only its values are compared
    for (float rate : {0.0f, 0.3f, 0.8f, 1.0f}) {
        EXPECT_FLOAT_EQ(GlobelRef::JumpCurveEval(rate), tuned.JumpCurve.Evaluate(rate));
        EXPECT_FLOAT_EQ(GlobelRef::ScaleCurveEval(rate), tuned.ScaleCurve.Evaluate(rate));
        EXPECT_FLOAT_EQ(GlobelRef::PointMoveEval(rate), tuned.PointMoveCurve.Evaluate(rate));
    }
}

TEST(GlobelRef, TheJumpAndCoinCurvesRunFromStartToEnd) {
    GlobelRef tuned;
    for (const AnimationCurve* c : {&tuned.JumpCurve, &tuned.ScaleCurve, &tuned.PointMoveCurve}) {
        EXPECT_NEAR(c->Evaluate(0), 0, 1e-6f);
        EXPECT_NEAR(c->Evaluate(1), 1, 1e-6f);
        // A curve may stay flat but may not fall between neighbouring steps; the 1e-6 only
        // forgives rounding.
        for (float t = 0.05f; t <= 1.0f; t += 0.05f)
            EXPECT_GE(c->Evaluate(t), c->Evaluate(t - 0.05f) - 1e-6f) << t;
    }
    EXPECT_NEAR(tuned.PointScaleCurve.Evaluate(0), 0, 1e-6f);  // a coin appears from nothing
    EXPECT_GT(tuned.PointScaleCurve.Evaluate(1), 0);
}

}  // namespace
}  // namespace mobtown
