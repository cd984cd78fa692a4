// Test helper for the physics tests: a probe that records every report, and builders for the
// bodies and walls the tests throw at each other.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Expect.h"

namespace mobtown::physics_test {

using testing::ExpectNear;

constexpr float kDt = 1.0f / 30.0f;

struct Report {
    std::string kind;  // "CollisionEnter", "TriggerStay", ...
    Collider* other = nullptr;
    Rigidbody* otherBody = nullptr;
    Vec3 normal;
    int contactCount = 0;
    Collider* thisCollider = nullptr;
    GameObject* otherObject = nullptr;
    Vec3 relativeVelocity;
};

/// Records every contact and trigger report its object receives, in order.
class Probe : public Component {
public:
    std::vector<Report> reports;

    int Count(std::string_view kind) const {
        int n = 0;
        for (const Report& r : reports) n += r.kind == kind;
        return n;
    }
    const Report* First(std::string_view kind) const {
        for (const Report& r : reports)
            if (r.kind == kind) return &r;
        return nullptr;
    }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { RecordTrigger("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { RecordTrigger("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { RecordTrigger("TriggerExit", other); }

private:
    void RecordTrigger(const char* kind, Collider& other) {
        Report r;
        r.kind = kind;
        r.other = &other;
        reports.push_back(r);
    }
    void Record(const char* kind, const Collision& c) {
        reports.push_back({kind, c.collider, c.rigidbody, c.normal, c.contactCount,
                           c.contactCount > 0 ? c.contacts[0].thisCollider : nullptr, c.gameObject,
                           c.relativeVelocity});
    }
};

/// A dynamic ball (a sphere collider on a rigid body) at `position`.
inline GameObject* MakeBall(Scene& scene, Vec3 position, float radius = 0.5f, std::string name = "ball") {
    GameObject* go = scene.CreateGameObject(std::move(name));
    go->transform().SetPosition(position);
    go->AddComponent<Rigidbody>();
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go;
}

/// A static box, `size` in metres, centred at `position`.
inline GameObject* MakeWall(Scene& scene, Vec3 position, Vec3 size, std::string name = "wall") {
    GameObject* go = scene.CreateGameObject(std::move(name));
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

inline void StepFor(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kDt);
}

/// Makes the worlds of a test run on one backend, and puts the previous choice back after it.
class BackendChoice {
public:
    explicit BackendChoice(PhysicsBackendKind kind) : before_(PhysicsWorld::BackendForNewWorlds()) {
        PhysicsWorld::SetBackendForNewWorlds(kind);
    }
    ~BackendChoice() { PhysicsWorld::SetBackendForNewWorlds(before_); }
    BackendChoice(const BackendChoice&) = delete;
    BackendChoice& operator=(const BackendChoice&) = delete;

private:
    PhysicsBackendKind before_;
};

/// Every physics test runs on each backend (its worlds, local ones too, are of the test's
/// backend), starts from the built-in layer table and leaves it so.
class PhysicsTest : public ::testing::TestWithParam<PhysicsBackendKind> {
protected:
    void SetUp() override { PhysicsLayers::ResetToDefaults(); }
    void TearDown() override { PhysicsLayers::ResetToDefaults(); }
    bool OnCrowd() const { return GetParam() == PhysicsBackendKind::Crowd; }
    BackendChoice choice{GetParam()};
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
};

inline std::string BackendTestName(const ::testing::TestParamInfo<PhysicsBackendKind>& info) {
    return PhysicsWorld::BackendName(info.param);
}

/// Runs a suite of PhysicsTest on both backends.
#define MOBTOWN_ON_BOTH_BACKENDS(Suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                         \
                             ::testing::Values(PhysicsBackendKind::Box2D, PhysicsBackendKind::Crowd), \
                             ::mobtown::physics_test::BackendTestName)

}  // namespace mobtown::physics_test
