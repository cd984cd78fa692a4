// A warmed-up world allocates nothing per step, on either backend, even when a crowd's stragglers
// drop out in a burst and come back: the body records, the queues and the backend's arrays keep
// their room. (Box2D's own allocations go through malloc and are not counted here; the facade's
// and the crowd backend's go through operator new.)
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

class AllocationsTest : public PhysicsTest {};

TEST_P(AllocationsTest, AWarmedUpStepAllocatesNothingThroughBurstsOfBodiesLeavingAndComingBack) {
    MakeWall(scene, {0, 0, 20}, {40, 2, 1});
    std::vector<GameObject*> mounts;
    for (int i = 0; i < 300; ++i) {
        // A crowd member as the game mounts it: a frozen body with the capsule on a child.
        GameObject* mount = scene.CreateGameObject("mount" + std::to_string(i));
        const int row = i / 20;
        mount->transform().SetPosition(
            {0.9f * static_cast<float>(i % 20 - 10), 0, 0.9f * static_cast<float>(row)});
        mount->AddComponent<Rigidbody>()->SetFreezeRotation(true);
        scene.CreateGameObject("member", &mount->transform())
            ->AddComponent<CapsuleCollider>()
            ->SetRadius(0.5f);
        mounts.push_back(mount);
    }
    auto frame = [&](int n) {
        for (int f = 0; f < n; ++f) {
            for (GameObject* m : mounts)
                if (m->activeSelf()) m->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
            world.Step(kDt);
        }
    };
    // A third of the crowd drops out at once, steps go by, and it comes back.
    auto burst = [&] {
        for (size_t i = 0; i < mounts.size(); i += 3) mounts[i]->SetActive(false);
        frame(5);
        for (size_t i = 0; i < mounts.size(); i += 3) mounts[i]->SetActive(true);
        frame(5);
    };
    frame(30);
    EXPECT_EQ(testing::AllocationsDuring([&] { frame(30); }), 0) << "steady steps";
    EXPECT_EQ(testing::AllocationsDuring(burst), 0) << "the first burst: room was made with the records";
    EXPECT_EQ(testing::AllocationsDuring(burst), 0) << "and another";
}

MOBTOWN_ON_BOTH_BACKENDS(AllocationsTest);

}  // namespace
}  // namespace mobtown::physics_test
