// The clip player: sampling between keys, once and looping clips, end events, normalised time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {
namespace {

// A popup: the object slides in along x over one second while its child "Icon" grows from 0.5 to
// 1.5 and its grandchild "Icon/Label" rises by 20 in anchored position; a fade value is handed out.
struct PopupFixture : ::testing::Test {
    Scene scene;
    RectTransform* popup = nullptr;
    RectTransform* icon = nullptr;
    RectTransform* label = nullptr;
    Animation* anim = nullptr;
    // Starts outside the curve's range of 0 to 1, so a value that was not handed out cannot pass
    // for a real one.
    float fade = -1.0f;
    // The names of the clips whose end event fired, in that order; a second event for the same
    // clip would add a second entry.
    std::vector<std::string> ends;

    void SetUp() override {
        // Time is shared by the whole program, so a time scale set by an earlier test would change
        // the speed of this one.
        Time::Reset();
        popup = RectTransform::Create(scene, "popup");
        icon = RectTransform::Create(scene, "Icon", popup);
        label = RectTransform::Create(scene, "Label", icon);
        anim = popup->gameObject().AddComponent<Animation>();
        // Turned off before a clip is added, so that a clip runs just when a test plays it.
        anim->playAutomatically = false;
        anim->AddClip(Clip("Show", WrapMode::Once));
        anim->AddClip(Clip("Pulse", WrapMode::Loop));
        anim->SetEndEvent("Show", [this] { ends.push_back("Show"); });
        anim->SetEndEvent("Pulse", [this] { ends.push_back("Pulse"); });
    }

    AnimationClip Clip(std::string name, WrapMode mode) {
        AnimationClip clip(std::move(name), mode);
        // The path is relative to the object with the Animation: empty is that object itself,
        // "Icon/Label" a grandchild by name. The last curve has no target and hands its value to a
        // function instead.
        clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, -100, 1, 0))
            .SetCurve("Icon", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 0.5f, 1, 1.5f))
            .SetCurve("Icon/Label", AnimatedProperty::AnchoredPositionY, AnimationCurve::Linear(0, 0, 1, 20))
            .SetCurve(AnimationCurve::Linear(0, 0, 1, 1), [this](float v) { fade = v; });
        return clip;
    }

    // The pose a linear one-second clip shows at time t in [0, 1].
    void ExpectPoseAt(float t, const char* what) {
        // At t = 0.25 this means x = -75, a scale of 0.75, a label height of 5 and a fade of 0.25.
        // Scale is checked on x and z, since one curve drives the axes together.
        EXPECT_NEAR(popup->localPosition().x, -100 + 100 * t, 1e-3f) << what;
        EXPECT_NEAR(icon->localScale().x, 0.5f + t, 1e-4f) << what;
        EXPECT_NEAR(icon->localScale().z, 0.5f + t, 1e-4f) << what;
        EXPECT_NEAR(label->anchoredPosition().y, 20 * t, 1e-3f) << what;
        EXPECT_NEAR(fade, t, 1e-4f) << what;
    }
};

using ClipPlayer = PopupFixture;

TEST_F(ClipPlayer, SampleAppliesThePoseBetweenKeysAtTheNormalisedTime) {
    ASSERT_TRUE(anim->Play("Show"));
    for (float t : {0.0f, 0.25f, 0.6f, 1.0f}) {
        // Setting the time moves the clip's clock, and Sample then puts the pose on the objects.
        // The clip lasts one second, so normalised time and seconds are the same number here.
        anim->SetNormalizedTime("Show", t);
        EXPECT_NEAR(anim->NormalizedTime("Show"), t, 1e-6f);
        anim->Sample();
        ExpectPoseAt(t, "sampled");
    }
    EXPECT_TRUE(anim->IsPlaying("Show")) << "sampling does not stop the clip";
    EXPECT_TRUE(ends.empty()) << "sampling the last frame is no end";
}

TEST_F(ClipPlayer, AClipPlayedOnceStopsOnItsLastPoseAndFiresItsEndEventOnce) {
    anim->Play("Show");
    anim->Advance(0.4f);
    ExpectPoseAt(0.4f, "on the way");
    // 0.4 + 0.5 = 0.9, still short of the end. The next step reaches 1.2, and the pose must be the
    // one at 1.0, not one beyond it.
    anim->Advance(0.5f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(ends.empty());
    anim->Advance(0.3f);  // past the end
    ExpectPoseAt(1.0f, "held at the end");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(ends, std::vector<std::string>{"Show"});
    // The clock and the pose are separate: the time goes back to 0 while the objects stay where
    // the last frame put them.
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Show"), 0.0f) << "rewound for the next play";
    for (int i = 0; i < 5; ++i) anim->Advance(0.5f);
    EXPECT_EQ(ends.size(), 1u) << "no second event without a second play";
    ExpectPoseAt(1.0f, "nothing moves after the end");
}

TEST_F(ClipPlayer, ALoopingClipWrapsAroundAndNeverEnds) {
    anim->Play("Pulse");
    anim->Advance(0.75f);
    // 0.75 + 0.5 = 1.25, which wraps to 0.25.
    anim->Advance(0.5f);
    ExpectPoseAt(0.25f, "wrapped past one second");
    EXPECT_NEAR(anim->NormalizedTime("Pulse"), 0.25f, 1e-5f);
    // Three more seconds carry the clip over its end three more times, and still no end event may
    // fire.
    for (int i = 0; i < 10; ++i) anim->Advance(0.3f);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    EXPECT_TRUE(ends.empty());
}

TEST_F(ClipPlayer, TheFrameAdvancesTheClipByScaledGameTime) {
    anim->Play("Show");
    Time::SetTimeScale(0.5f);
    // Twelve frames are 0.4 s of real time, and at half speed the clip has moved on by 0.2 s.
    for (int frame = 0; frame < 12; ++frame) scene.RunFrame(Time::kHeadlessDelta);  // 0.4 s, half speed
    Time::SetTimeScale(1.0f);
    ExpectPoseAt(0.2f, "0.4 s at half speed");
    // One more second at full speed takes the clip from 0.2 past its end.
    for (int frame = 0; frame < 30; ++frame) scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(ends, std::vector<std::string>{"Show"});
}

TEST_F(ClipPlayer, PlayStartsFromTheClipsTimeAndStopsTheOtherClip) {
    // Set while the clip is stopped. Play must go on from here and not from 0, so the step of 0.25
    // ends at 0.75.
    anim->SetNormalizedTime("Show", 0.5f);
    anim->Play("Show");
    anim->Advance(0.25f);
    ExpectPoseAt(0.75f, "went on from the time that was set");
    anim->Play("Show");
    // A step of zero applies the pose without moving the clock, so a rewind by the second Play
    // would show as the pose at 0.
    anim->Advance(0.0f);
    ExpectPoseAt(0.75f, "playing the playing clip again does not rewind it");

    // Starting another clip is a stop for the running one: it is rewound, but its end event stays
    // silent because it did not reach its end.
    anim->Play("Pulse");
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    EXPECT_FALSE(anim->IsPlaying("Show"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Show"), 0.0f) << "the stopped clip is rewound";
    EXPECT_TRUE(ends.empty()) << "a clip stopped by another does not end";
}

TEST_F(ClipPlayer, StopKeepsThePoseAndSampleDoesNothingWhenStopped) {
    anim->Play("Show");
    anim->Advance(0.3f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // The new time belongs to a stopped clip, so neither Sample nor Advance may carry it to the
    // objects; the pose stays at 0.3.
    anim->SetNormalizedTime("Show", 0.9f);
    anim->Sample();
    anim->Advance(0.2f);
    ExpectPoseAt(0.3f, "the pose from before the stop");
}

TEST_F(ClipPlayer, AnEndEventMayPlayTheNextClip) {
    // Replaces the event from SetUp; were both kept, "Show" would be listed twice below. The
    // handler runs inside Advance, so Advance must not stop the clip that was started there.
    anim->SetEndEvent("Show", [this] {
        ends.push_back("Show");
        anim->Play("Pulse");
    });
    anim->Play("Show");
    // Landing exactly on the clip's length already counts as its end.
    anim->Advance(1.0f);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    anim->Advance(0.5f);
    ExpectPoseAt(0.5f, "the chained clip runs");
    EXPECT_EQ(ends, std::vector<std::string>{"Show"});
}

TEST_F(ClipPlayer, UnknownClipsAreRefusedWithAWarningAndChangeNothing) {
    anim->Play("Show");
    LogCapture log;
    EXPECT_FALSE(anim->Play("Hide"));
    EXPECT_TRUE(log.Contains("Hide")) << log.Text();
    EXPECT_TRUE(anim->IsPlaying("Show"));
    // Setting the time of an unknown clip must not touch the playing one: "Show" has not been
    // advanced and still has to read 0.
    anim->SetNormalizedTime("Hide", 0.5f);
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Hide"), 0.0f);
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Show"), 0.0f);
}

TEST_F(ClipPlayer, TracksWhoseTargetIsMissingAreSkippedAndFoundOnceItExists) {
    AnimationClip clip("Badge");
    // No child called "Badge" exists yet, so this track has nothing to move, while the one beside
    // it targets the popup itself.
    clip.SetCurve("Badge", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 10))
        .SetCurve("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 1, -5));
    anim->AddClip(clip);
    anim->Play("Badge");
    anim->Advance(0.5f);
    EXPECT_NEAR(popup->localPosition().z, -2.5f, 1e-4f) << "the other track still plays";
    // The clock ran on while the target was missing. At 0.5 + 0.1 = 0.6 the new child gets 6, so
    // the path is looked up again after a failed search and the track does not start over.
    RectTransform* badge = RectTransform::Create(scene, "Badge", popup);
    anim->Advance(0.1f);
    EXPECT_NEAR(badge->localPosition().y, 6.0f, 1e-4f);
}

TEST(ClipPlayerDefault, TheDefaultClipPlaysWhenEnabledOnlyWithPlayAutomatically) {
    Scene scene;
    for (bool automatic : {true, false}) {
        GameObject* go = scene.CreateGameObject(automatic ? "automatic" : "manual");
        // The object is inactive while the player is set up, so the choice of default clip and of
        // automatic play is complete before it is enabled.
        go->SetActive(false);
        auto* player = go->AddComponent<Animation>();
        player->playAutomatically = automatic;
        player->AddClip(AnimationClip("Idle", WrapMode::Loop));
        player->AddClip(AnimationClip("Wave"));
        EXPECT_EQ(player->clip(), "Idle") << "the first clip added is the default";
        player->SetClip("Wave");
        EXPECT_FALSE(player->isPlaying()) << "nothing plays on an inactive object";
        go->SetActive(true);
        // "Wave" and not "Idle" must start, since SetClip replaced the default taken from the
        // first clip added.
        EXPECT_EQ(player->IsPlaying("Wave"), automatic) << go->name();
        // Returns true in both rounds, also when the default clip is already playing.
        EXPECT_TRUE(player->Play());
        EXPECT_TRUE(player->IsPlaying("Wave")) << "Play() plays the default clip";
    }
}

TEST_F(ClipPlayer, AClipWithoutKeysEndsAtOnceWhenPlayedOnce) {
    // A clip without keys has a length of zero, so its normalised time must read 0 and not be the
    // result of dividing by that length.
    anim->AddClip(AnimationClip("Blink"));
    anim->SetEndEvent("Blink", [this] { ends.push_back("Blink"); });
    anim->Play("Blink");
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Blink"), 0.0f);
    // The end is noticed in the first step after Play, not in Play itself.
    anim->Advance(Time::kHeadlessDelta);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(ends, std::vector<std::string>{"Blink"});
}

}  // namespace
}  // namespace mobtown
