// The baked mesh-animation player: frames by game time, looping, holding, sampling, and the
// renderer that follows the frame shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace mobtown {
namespace {

// Plays small clips on a real scene stepped by the fixed headless delta, and compares the player's
// frame with the mesh its renderer holds. The three clips cover looping, holding at the end and
// having no frames. Tests start a clip with Play or pin a frame with Sample, step the scene, then
// read both sides. Meshes are compared by pointer, so each frame is a separate object even before
// its shape matters.
class MeshAnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = scene.CreateGameObject("Body");
        renderer = go->AddComponent<MeshRenderer>();
        player = go->AddComponent<MeshAnimationPlayer>();
        // 7.5 frames a second: a frame lasts four headless frames, so checks fall mid-frame.
        player->clips = {{"Idle", {idle[0], idle[1], idle[2]}, 7.5f, true},
                         {"Run", {run[0], run[1]}, 7.5f, false},
                         {"Empty", {}, 7.5f, true}};
        player->SetTarget(renderer);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }

    Scene scene;
    MeshRenderer* renderer = nullptr;
    MeshAnimationPlayer* player = nullptr;
    std::vector<std::shared_ptr<Mesh>> idle = {meshes::Box(), meshes::Sphere(), meshes::Cone()};
    std::vector<std::shared_ptr<Mesh>> run = {meshes::Cylinder(), meshes::Capsule()};
};

TEST_F(MeshAnimationPlayerTest, ALoopingClipShowsItsFramesByGameTimeAndStartsOver) {
    EXPECT_EQ(player->CurrentMesh(), nullptr);
    player->Play(0);
    struct Case {
        int steps;  // headless frames since the last check
        int frame;
    };
    // The steps add up to 2, 6, 10, 14 and 18, which at four steps a frame is 0.5, 1.5, 2.5, 3.5
    // and 4.5 frames into the clip. The fourth check is past the third and last frame, so it wraps
    // to 0.
    for (const Case c : {Case{2, 0}, Case{4, 1}, Case{4, 2}, Case{4, 0}, Case{4, 1}}) {
        Step(c.steps);
        EXPECT_EQ(player->currentFrame(), c.frame);
        EXPECT_EQ(player->CurrentMesh(), idle[c.frame]);
        EXPECT_EQ(renderer->mesh, idle[c.frame]);
    }
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MeshAnimationPlayerTest, AskingForThePlayingClipGoesOnAndAnotherClipStartsFromItsFirstFrame) {
    player->Play(0);
    Step(6);
    // Six steps are 1.5 frames in, so frame 1 is showing. A restart would put it back to 0.
    player->Play(0);
    EXPECT_EQ(player->currentFrame(), 1);
    player->Play(1);
    EXPECT_EQ(player->currentClip(), 1);
    EXPECT_EQ(player->CurrentMesh(), run[0]);
    Step(6);
    EXPECT_EQ(player->CurrentMesh(), run[1]);
}

TEST_F(MeshAnimationPlayerTest, AClipThatDoesNotLoopHoldsItsLastFrame) {
    player->Play(1);
    // Twenty steps are five frames' time, well past the end of this two-frame clip.
    Step(20);
    EXPECT_EQ(player->CurrentMesh(), run[1]);
    EXPECT_FALSE(player->isPlaying());
    player->Play(1);  // ended, so it starts again
    EXPECT_EQ(player->CurrentMesh(), run[0]);
}

TEST_F(MeshAnimationPlayerTest, SampleShowsOneFrameAndHoldsIt) {
    player->Play(0);
    player->Sample(0, 2);
    EXPECT_FALSE(player->isPlaying());
    Step(12);
    EXPECT_EQ(player->CurrentMesh(), idle[2]);
    EXPECT_EQ(renderer->mesh, idle[2]);
    player->Sample(0, 0);
    // No step runs between Sample and this check: the renderer gets the sampled mesh at once, not
    // on the next scene frame.
    EXPECT_EQ(renderer->mesh, idle[0]);
}

TEST_F(MeshAnimationPlayerTest, RequestsForClipsOrFramesThatDoNotExistAreIgnored) {
    // Starts from clip 0, frame 1, so that a request wrongly falling back to the first frame would
    // show.
    player->Sample(0, 1);
    // Clips 0 to 2 exist and clip 0 has frames 0 to 2, so the requests lie just outside on either
    // side. Play(2) is in range, but its clip has no frames and counts as missing. The plus signs
    // turn the lambdas into plain function pointers, giving the list one element type.
    for (auto request :
         {+[](MeshAnimationPlayer& p) { p.Play(-1); }, +[](MeshAnimationPlayer& p) { p.Play(3); },
          +[](MeshAnimationPlayer& p) { p.Play(2); }, +[](MeshAnimationPlayer& p) { p.Sample(0, 3); },
          +[](MeshAnimationPlayer& p) { p.Sample(0, -1); },
          +[](MeshAnimationPlayer& p) { p.Sample(4, 0); }}) {
        request(*player);
        EXPECT_EQ(player->currentClip(), 0);
        EXPECT_EQ(player->CurrentMesh(), idle[1]);
    }
}

TEST_F(MeshAnimationPlayerTest, SpeedZeroHoldsTheFrameAndATargetSetLaterGetsTheFrameShown) {
    player->SetTarget(nullptr);
    player->speed = 0.0f;
    player->Play(0);
    player->Sample(0, 1);
    // Sample stopped the player, so this Play starts clip 0 afresh at frame 0 rather than going on
    // from frame 1.
    player->Play(0);
    Step(12);
    EXPECT_EQ(player->CurrentMesh(), idle[0]);
    EXPECT_EQ(renderer->mesh, nullptr);
    // Setting a target hands over the current mesh immediately, without waiting for the frame to
    // change, which at speed zero it would not do.
    player->SetTarget(renderer);
    EXPECT_EQ(renderer->mesh, idle[0]);
}

}  // namespace
}  // namespace mobtown
