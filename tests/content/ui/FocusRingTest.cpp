// The focus ring of the game's buttons: shown while the keys or the stick have brought the focus
// to a button, never for a tap or a hover, and it follows the focus from button to button.
#include <gtest/gtest.h>

#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {
namespace {

bool RingShown(AnimButton& button) {
    for (Transform* child : button.transform().children())
        if (child->gameObject().name() == "FocusRing") return child->gameObject().activeSelf();
    ADD_FAILURE() << "the button has no focus ring";
    return false;
}

TEST(FocusRing, ShowsOnTheButtonTheKeysReachedAndOnlyThere) {
    Scene scene;
    Canvas* canvas = Canvas::Create(scene, "Canvas");
    auto* events = scene.CreateGameObject("Events")->AddComponent<EventSystem>();
    Transform& root = canvas->rectTransform();
    AnimButton& start = ViewKit::Button(root, "Start", "Start", {0, 0}, {300, 100}, UIPalette::BluishGreen);
    AnimButton& settings =
        ViewKit::Button(root, "Settings", "Settings", {0, -150}, {300, 100}, UIPalette::SkyBlue);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(RingShown(start));

    events->SetSelected(&start, true);  // the keys' focus
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(RingShown(start));
    EXPECT_FALSE(RingShown(settings));

    events->SetSelected(&settings, true);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(RingShown(start)) << "the ring follows the focus";
    EXPECT_TRUE(RingShown(settings));

    events->SetSelected(&start, false);  // a tap takes the focus but shows none
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(RingShown(start));
    EXPECT_FALSE(RingShown(settings));
}

}  // namespace
}  // namespace mobtown::content
