// Transforms: world placement through parents, re-parenting, and component look-ups in the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// Small trees of transforms are moved, turned, scaled and re-parented, and their world placement
// is compared with values worked out by hand. Other tests watch the version counters, which tell a
// reader whether something has changed since it last looked. One long test runs PlaceInWorld
// against SetPositionAndRotation on twin trees. The rest cover refused parents and layers, and
// component look-ups through active and inactive objects.
TEST(TransformTest, ChildWorldPlacementComposesParentTranslationRotationAndScale) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("p")->transform();
    Transform& child = scene.CreateGameObject("c", &parent)->transform();
    parent.SetLocalPlacement({10, 0, 0}, Quat::Yaw(90), {2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.position(), {12, 0, 0}, 1e-4f);
    // The world offset from the parent is (0, 0, 4). Undoing the quarter turn gives (-4, 0, 0),
    // and undoing the scale of 2 gives (-2, 0, 0).
    child.SetPosition({10, 0, 4});
    ExpectNear(child.localPosition(), {-2, 0, 0}, 1e-4f);
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-4f);
}

TEST(TransformTest, AChildFollowsItsParentBetweenAPlainPlacementAndATurnedOrScaledOne) {
    // Under a parent with no turn and unit scale the world placement is only added up; the child
    // must still compose the full placement the moment the parent turns or scales, and back.
    Scene scene;
    Transform& parent = scene.CreateGameObject("p")->transform();
    Transform& child = scene.CreateGameObject("c", &parent)->transform();
    parent.SetPosition({10, 0, 0});
    child.SetPositionAndRotation({12, 1, 3}, Quat::Yaw(30));
    ExpectNear(child.localPosition(), {2, 1, 3}, 1e-6f);
    EXPECT_NEAR(child.rotation().YawDegrees(), 30.0f, 1e-4f);
    // The child's local (2, 1, 3) doubles to (4, 2, 6). The quarter turn then takes z to x and x
    // to -z, giving (6, 2, -4), which is added to the parent's position.
    parent.SetLocalPlacement({10, 0, 0}, Quat::Yaw(90), {2, 2, 2});
    ExpectNear(child.position(), {10 + 6, 2, -4}, 1e-4f);
    EXPECT_NEAR(child.rotation().YawDegrees(), 120.0f, 1e-4f);
    child.SetPosition({10, 0, 4});
    ExpectNear(child.localPosition(), {-2, 0, 0}, 1e-4f);
    // The parent is plain again, so the child's local (-2, 0, 0) is simply added to -5. Its own 30
    // degrees were never touched and show again without the parent's 90.
    parent.SetLocalPlacement({-5, 0, 0}, Quat::Identity(), {1, 1, 1});
    ExpectNear(child.position(), {-7, 0, 0}, 1e-6f);
    EXPECT_NEAR(child.rotation().YawDegrees(), 30.0f, 1e-4f);
}

TEST(TransformTest, AChildPlacedExactlyOnItsParentTakesTheParentsPlacementUntilItGetsOneOfItsOwn) {
    // A crowd member sits on its body with no local offset, turn or scale: its world placement is
    // the body's as it is, and the full composition comes back as soon as a local value is set.
    Scene scene;
    Transform& parent = scene.CreateGameObject("p")->transform();
    Transform& child = scene.CreateGameObject("c", &parent)->transform();
    parent.SetLocalPlacement({3, 1, -2}, Quat::Yaw(40), {2, 1, 2});
    // Compared exactly, not within a tolerance, as the parent's values must come through without
    // any rounding.
    EXPECT_EQ(child.position(), parent.position());
    EXPECT_EQ(child.rotation(), parent.rotation());
    EXPECT_EQ(child.lossyScale(), parent.lossyScale());
    child.SetLocalPosition({0, 0, 1});  // yaw 40, doubled along z
    const float r = 40.0f * kDeg2Rad;
    // The offset (0, 0, 1) doubles to (0, 0, 2), and a turn of 40 degrees makes it (2 sin 40, 0, 2
    // cos 40), added to (3, 1, -2).
    ExpectNear(child.position(), {3 + 2 * std::sin(r), 1, -2 + 2 * std::cos(r)}, 1e-4f);
    child.SetLocalPosition(Vec3::Zero());
    child.SetLocalScale({0.5f, 1, 0.5f});
    ExpectNear(child.lossyScale(), {1, 1, 1}, 1e-6f);
    // A local scale alone does not move the child's own origin, so the positions still match
    // exactly.
    EXPECT_EQ(child.position(), parent.position());
}

TEST(TransformTest, LocalVersionGrowsWithEveryLocalChangeButNotWithTheParentsMoves) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("p")->transform();
    Transform& other = scene.CreateGameObject("o")->transform();
    Transform& child = scene.CreateGameObject("c", &parent)->transform();
    uint32_t seen = child.localVersion();
    parent.SetLocalPlacement({1, 0, 0}, Quat::Yaw(10), {1, 1, 1});
    EXPECT_EQ(child.localVersion(), seen);
    // Takes the new value as the next starting point, so each change must raise the version by
    // itself. It asks only for a different value, not for a step of a certain size.
    auto expectGrew = [&](const char* change) {
        EXPECT_NE(child.localVersion(), seen) << change;
        seen = child.localVersion();
    };
    child.SetLocalPosition({1, 0, 0});
    expectGrew("local position");
    child.SetLocalRotation(Quat::Yaw(5));
    expectGrew("local rotation");
    child.SetLocalScale({2, 2, 2});
    expectGrew("local scale");
    child.SetLocalPlacement({0, 0, 1}, Quat::Identity(), {1, 1, 1});
    expectGrew("local placement");
    child.SetPosition({4, 0, 4});
    expectGrew("world position");
    // With false the local values stay as they are, yet the change of parent alone must count.
    child.SetParent(&other, false);
    expectGrew("parent");
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    Scene scene;
    Transform& a = scene.CreateGameObject("a")->transform();
    Transform& b = scene.CreateGameObject("b")->transform();
    Transform& c = scene.CreateGameObject("c", &a)->transform();
    a.SetLocalPosition({5, 0, 0});
    b.SetLocalPosition({0, 0, 7});
    c.SetLocalPosition({1, 0, 0});
    // With true the world place (6, 0, 0) is kept, so the local position under b becomes (6, 0, 0)
    // - (0, 0, 7) = (6, 0, -7).
    c.SetParent(&b, true);
    ExpectNear(c.position(), {6, 0, 0}, 1e-4f);
    c.SetParent(&a, false);
    // The local placement under b, (6, 0, -7), is kept under a.
    ExpectNear(c.localPosition(), {6, 0, -7}, 1e-4f);
    ExpectNear(c.position(), {11, 0, -7}, 1e-4f);
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.childCount(), 0);
}

TEST(TransformTest, ParentingUnderOwnDescendantFailsACheckAndChangesNothing) {
    Scene scene;
    Transform& a = scene.CreateGameObject("a")->transform();
    Transform& b = scene.CreateGameObject("b", &a)->transform();
    // Where checks are fatal, EXPECT_DEATH runs the call in a child process and looks for the
    // message there. Otherwise the call logs the failure and returns, so the tree can be examined
    // to see that it is unchanged.
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(a.SetParent(&b), "'a' cannot become a child of its own descendant 'b'");
    } else {
        LogCapture log;
        a.SetParent(&b);
        EXPECT_EQ(a.parent(), nullptr);
        EXPECT_EQ(b.parent(), &a);
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
        EXPECT_TRUE(log.Contains("own descendant 'b'")) << log.Text();
    }
}

TEST(GameObjectTest, ALayerOutsideTheThirtyTwoFailsACheckAndKeepsTheLayer) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("crate");
    // The highest layer allowed. The values tried below are the nearest ones outside 0 to 31.
    go->SetLayer(31);
    for (int bad : {-1, 32}) {
        if constexpr (kChecksAreFatal) {
            EXPECT_DEATH(go->SetLayer(bad), "object 'crate' given layer");
        } else {
            LogCapture log;
            go->SetLayer(bad);
            EXPECT_EQ(go->layer(), 31);
            EXPECT_TRUE(log.Contains("check failed")) << log.Text();
        }
    }
}

TEST(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    Scene scene;
    Transform& a = scene.CreateGameObject("a")->transform();
    Transform& b = scene.CreateGameObject("b", &a)->transform();
    uint32_t before = b.version();
    a.SetLocalPosition({1, 0, 0});
    EXPECT_NE(b.version(), before);
    uint32_t after = b.version();
    // Reading the version must not raise it, or a reader would see a change each time it looked.
    EXPECT_EQ(b.version(), after);
}

TEST(TransformTest, ChildrenLocalVersionGrowsWithAnyDirectChildsLocalChangeAndNothingElse) {
    Scene scene;
    Transform& body = scene.CreateGameObject("body")->transform();
    Transform& member = scene.CreateGameObject("member", &body)->transform();
    Transform& bag = scene.CreateGameObject("bag", &member)->transform();
    Transform& elsewhere = scene.CreateGameObject("elsewhere")->transform();
    uint32_t seen = body.childrenLocalVersion();
    // Reports whether the version moved since the last call, then remembers the new value, so each
    // check covers only the steps after the one before.
    auto grew = [&] {
        const bool moved = body.childrenLocalVersion() != seen;
        seen = body.childrenLocalVersion();
        return moved;
    };
    member.SetLocalPosition({0, 0, 3});
    EXPECT_TRUE(grew()) << "a child moved on it";
    member.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(grew()) << "a child scaled";
    member.PlaceInWorld({1, 0, 1}, Quat::Yaw(30));
    EXPECT_TRUE(grew()) << "a child placed in the world";
    elsewhere.SetParent(&body);
    EXPECT_TRUE(grew()) << "a child joined";
    body.SetLocalPosition({5, 0, 0});
    bag.SetLocalPosition({0, 1, 0});
    body.PlaceInWorld({7, 0, 7}, Quat::Yaw(10));
    // One check covers all three moves: had any of them raised the version, it would differ here.
    EXPECT_FALSE(grew()) << "the body itself moved, and a grandchild";
}

TEST(TransformTest, PlacingInTheWorldAtOnceGivesExactlyWhatSetPositionAndRotationGivesUnderAnyParent) {
    // The physics write-back places bodies with PlaceInWorld, which brings the body and a child
    // sitting exactly on it up to date at once; every world value must match the lazy path bit
    // for bit, and every version that the lazy path moves must move.
    struct Case {
        const char* name;
        // When false, the parent's fields are not used, and moveParentFirst must be false too,
        // since Tree follows the parent pointer to carry it out.
        bool hasParent;
        Vec3 parentPosition;
        Quat parentRotation;
        Vec3 parentScale;
        bool moveParentFirst;  // the body is out of date when placed
    };
    const Case cases[] = {
        {"no parent", false, {}, Quat::Identity(), {1, 1, 1}, false},
        {"plain parent at the origin", true, {}, Quat::Identity(), {1, 1, 1}, false},
        {"plain parent away from it", true, {3.3f, 0.7f, -1.9f}, Quat::Identity(), {1, 1, 1}, false},
        {"plain parent that just moved", true, {0.1f, 0, 0.3f}, Quat::Identity(), {1, 1, 1}, true},
        {"turned and scaled parent", true, {2, 0, 5}, Quat::Yaw(35), {2, 1, 2}, false},
    };
    // One set of transforms built from a case. Two are built alike in the same scene, one for each
    // way of placing, so any difference in the results comes from the placing.
    struct Tree {
        // Stays null without a parent, and is handed on like that to make the body a root.
        Transform* parent = nullptr;
        // The scene owns them all. onBody keeps the default local placement and so sits exactly on
        // the body, offBody stands away from it, and underOnBody hangs off the child that sits on
        // it.
        Transform *body, *onBody, *offBody, *underOnBody;
        Tree(Scene& scene, const Case& c) {
            if (c.hasParent) {
                parent = &scene.CreateGameObject("parent")->transform();
                parent->SetLocalPlacement(c.parentPosition, c.parentRotation, c.parentScale);
            }
            body = &scene.CreateGameObject("body", parent)->transform();
            body->SetPositionAndRotation({1.25f, 0.5f, -7.1f}, Quat::Yaw(12));
            onBody = &scene.CreateGameObject("member", body)->transform();
            offBody = &scene.CreateGameObject("marker", body)->transform();
            offBody->SetLocalPosition({0, 2.6f, 0.4f});
            underOnBody = &scene.CreateGameObject("bag", onBody)->transform();
            underOnBody->SetLocalPosition({0.1f, 0.3f, -0.2f});
            (void)underOnBody->position();  // every world placement read once, so all are clean
            (void)offBody->position();
            // Must come after the reads above: moving the parent then leaves placements that were
            // up to date behind it, which is the state this case needs.
            if (c.moveParentFirst) parent->SetLocalPosition(parent->localPosition() + Vec3{0.5f, 0, 0});
        }
        // The order is the same for both trees, so equal indexes mean the same part in each, and
        // it also matches versionsBefore.
        std::vector<Transform*> All() const { return {body, onBody, offBody, underOnBody}; }
    };
    for (const Case& c : cases) {
        Scene scene;
        Tree lazy(scene, c), eager(scene, c);
        std::vector<uint32_t> versionsBefore;
        for (Transform* t : eager.All()) versionsBefore.push_back(t->version());
        const uint32_t localBefore = eager.body->localVersion();
        const Vec3 p{-4.37f, 0.5f, 9.91f};
        const Quat r = Quat::Yaw(-71.3f);
        lazy.body->SetPositionAndRotation(p, r);
        eager.body->PlaceInWorld(p, r);
        const auto lazyAll = lazy.All(), eagerAll = eager.All();
        // Exact equality throughout: a result that differed only in the last bit would fail.
        for (size_t i = 0; i < lazyAll.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", " + eagerAll[i]->gameObject().name());
            EXPECT_EQ(eagerAll[i]->localPosition(), lazyAll[i]->localPosition());
            EXPECT_EQ(eagerAll[i]->localRotation(), lazyAll[i]->localRotation());
            EXPECT_EQ(eagerAll[i]->position(), lazyAll[i]->position());
            EXPECT_EQ(eagerAll[i]->rotation(), lazyAll[i]->rotation());
            EXPECT_EQ(eagerAll[i]->lossyScale(), lazyAll[i]->lossyScale());
            // Placing the body must raise the versions of everything below it too, not only its
            // own.
            EXPECT_NE(eagerAll[i]->version(), versionsBefore[i]);
        }
        EXPECT_NE(eager.body->localVersion(), localBefore) << c.name;
        // Placed on the parent's own spot the body becomes plain, and its member with it.
        if (c.hasParent && c.parentRotation == Quat::Identity()) {
            lazy.body->SetPositionAndRotation(lazy.parent->position(), Quat::Identity());
            eager.body->PlaceInWorld(eager.parent->position(), Quat::Identity());
            EXPECT_EQ(eager.onBody->position(), lazy.onBody->position()) << c.name;
            EXPECT_EQ(eager.underOnBody->position(), lazy.underOnBody->position()) << c.name;
        }
    }
}

// Empty types that serve only as something to look up by type.
struct Marker : Component {};
struct Other : Component {};

TEST(TransformTest, ComponentLookUpSearchesAncestorsAndDescendantsSkippingInactiveUnlessAsked) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* mid = scene.CreateGameObject("mid", &root->transform());
    GameObject* leaf = scene.CreateGameObject("leaf", &mid->transform());
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafOther = leaf->AddComponent<Other>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), leafOther);
    // Switching off the middle object also makes the leaf below it inactive in the hierarchy, so
    // the search from the root no longer finds the leaf's component.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafOther);
    auto* midMarker = mid->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);  // the inactive middle is passed over
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(true), midMarker);
    std::vector<Component*> all;
    // Asking for the base type matches every component, and true takes in the inactive middle and
    // leaf, without which only the root's two would be left.
    root->GetComponentsInChildren<Component>(all, true);
    EXPECT_EQ(all.size(), 6u);  // three transforms and three components
}

}  // namespace
}  // namespace mobtown
