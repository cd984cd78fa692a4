// A crowd in a walled yard with trigger zones, churned at random for hundreds of steps: bodies
// pooled and taken back, members moved between bodies, bodies turned kinematic, objects
// destroyed and made, some of it from inside the reports. The walls and zones never leave, so
// every touch they hear must read enter, stays, exit, in that order, and end with an exit.
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

// Checks the order of the reports per touching collider; any break is written down.
class Ledger : public Component {
public:
    std::map<const Collider*, int> open;  // other collider -> 1 while touching
    std::vector<std::string> faults;
    int enters = 0;

    void Forget(const Collider* c) { open.erase(c); }
    void OnCollisionEnter(const Collision& c) override { Enter(c.collider, "collision"); }
    void OnCollisionStay(const Collision& c) override { Stay(c.collider, "collision"); }
    void OnCollisionExit(const Collision& c) override { Exit(c.collider, "collision"); }
    void OnTriggerEnter(Collider& other) override { Enter(&other, "trigger"); }
    void OnTriggerStay(Collider& other) override { Stay(&other, "trigger"); }
    void OnTriggerExit(Collider& other) override { Exit(&other, "trigger"); }

private:
    std::string Name(const Collider* other, const char* what) const {
        return gameObject().name() + " / " + other->gameObject().name() + " (" + what + ")";
    }
    void Enter(const Collider* other, const char* what) {
        ++enters;
        if (open[other]++ != 0) faults.push_back("second enter " + Name(other, what));
    }
    void Stay(const Collider* other, const char* what) {
        if (open[other] != 1) faults.push_back("stay without enter " + Name(other, what));
    }
    void Exit(const Collider* other, const char* what) {
        if (open[other]-- != 1) faults.push_back("exit without enter " + Name(other, what));
        if (open[other] == 0) open.erase(other);
    }
};

// From inside its reports, now and then pools the member that touched the zone.
class Pooler : public Component {
public:
    Random* random = nullptr;
    std::vector<GameObject*>* pooled = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (random->Value() < 0.2f && other.gameObject().activeSelf() &&
            other.gameObject().name() == "member") {
            other.gameObject().SetActive(false);
            pooled->push_back(&other.gameObject());
        }
    }
};

TEST(ChurnTest, StaticReceiversHearEveryTouchAsEnterStaysExitThroughRandomChurn) {
    PhysicsLayers::ResetToDefaults();
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    Random random(20261223);
    std::vector<Ledger*> ledgers;
    std::vector<GameObject*> pooled;

    // The yard: four walls around 30 x 30 m, six zones inside.
    const Vec3 walls[][2] = {{{0, 1, 15.5f}, {32, 2, 1}},
                             {{0, 1, -15.5f}, {32, 2, 1}},
                             {{15.5f, 1, 0}, {1, 2, 32}},
                             {{-15.5f, 1, 0}, {1, 2, 32}}};
    for (const auto& w : walls) ledgers.push_back(MakeWall(scene, w[0], w[1])->AddComponent<Ledger>());
    for (int i = 0; i < 6; ++i) {
        GameObject* zone = MakeWall(scene, {-10.0f + 4.0f * i, 1, (i % 2 ? 6.0f : -6.0f)}, {3, 2, 3}, "zone");
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        ledgers.push_back(zone->AddComponent<Ledger>());
        auto* pooler = zone->AddComponent<Pooler>();
        pooler->random = &random;
        pooler->pooled = &pooled;
    }
    // Forty bodies carrying three members each.
    std::vector<GameObject*> mounts, members;
    for (int i = 0; i < 40; ++i) {
        GameObject* mount = scene.CreateGameObject("mount");
        mount->transform().SetPosition({random.Range(-13.0f, 13.0f), 0, random.Range(-13.0f, 13.0f)});
        mount->AddComponent<Rigidbody>()->SetFreezeRotation(true);
        mounts.push_back(mount);
        for (int k = 0; k < 3; ++k) {
            GameObject* member = scene.CreateGameObject("member", &mount->transform());
            member->transform().SetLocalPosition({0.9f * (k - 1), 0, 0});
            member->AddComponent<CapsuleCollider>()->SetRadius(random.Range(0.3f, 0.45f));
            members.push_back(member);
        }
    }

    for (int step = 0; step < 400; ++step) {
        for (GameObject* mount : mounts) {
            auto* body = mount->GetComponent<Rigidbody>();
            if (random.Value() < 0.05f)
                body->SetVelocity({random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)});
            if (random.Value() < 0.01f) body->SetIsKinematic(!body->isKinematic());
            if (body->isKinematic() && random.Value() < 0.3f)
                body->MovePosition(mount->transform().position() +
                                   Vec3{random.Range(-0.3f, 0.3f), 0, random.Range(-0.3f, 0.3f)});
        }
        if (random.Value() < 0.3f) {  // a member changes body
            GameObject* member = members[random.Range(0, static_cast<int>(members.size()))];
            member->transform().SetParent(&mounts[random.Range(0, 40)]->transform(), true);
        }
        if (random.Value() < 0.1f) mounts[random.Range(0, 40)]->SetActive(random.Value() < 0.5f);
        if (!pooled.empty() && random.Value() < 0.2f) {  // back from the pool, somewhere else
            GameObject* member = pooled.back();
            pooled.pop_back();
            member->transform().SetParent(&mounts[random.Range(0, 40)]->transform(), false);
            member->transform().SetLocalPosition({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)});
            member->SetActive(true);
        }
        if (random.Value() < 0.05f) {  // a member is destroyed and a new one made
            int index = random.Range(0, static_cast<int>(members.size()));
            GameObject* doomed = members[index];
            if (doomed->activeSelf()) {
                const Collider* gone = doomed->GetComponent<Collider>();
                scene.Destroy(doomed);
                world.Step(kDt);  // still simulated while pending
                scene.FlushDestroyed();
                // A destroyed collider cannot be named in a later exit: forget it.
                for (Ledger* l : ledgers) l->Forget(gone);
                GameObject* fresh =
                    scene.CreateGameObject("member", &mounts[random.Range(0, 40)]->transform());
                fresh->AddComponent<CapsuleCollider>()->SetRadius(0.4f);
                members[index] = fresh;
            }
        }
        world.Step(kDt);
    }

    // Everyone leaves: every open touch must close.
    for (GameObject* mount : mounts) mount->SetActive(false);
    world.Step(kDt);
    int enters = 0;
    for (Ledger* l : ledgers) {
        for (const std::string& fault : l->faults) ADD_FAILURE() << fault;
        EXPECT_TRUE(l->open.empty()) << l->gameObject().name() << " still open: " << l->open.size();
        enters += l->enters;
    }
    EXPECT_GT(enters, 200);  // the churn did make touches
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 10);
}

}  // namespace
}  // namespace mobtown::physics_test
