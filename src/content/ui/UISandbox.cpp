/*
 * Sets up the sandbox scene and, if asked, a script that plays it like a user. BuildUISandbox
 * registers the view templates, builds the light, the view shell and the icon baker, then opens
 * the gallery. The script runs as one coroutine, Tour, which awaits smaller ones for taps, drags,
 * keys and cuts. These queue input events and let frames pass, so the views react through their
 * normal handlers. Positions are read from the gallery's widgets just before each tap.
 */
#include "content/ui/UISandbox.h"

#include "content/ui/ModelIcons.h"
#include "content/ui/UISandboxViews.h"
#include "content/ui/ViewShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ExtensionRectangle.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace {

// Plays the tour: taps, a drag and back presses as a player would make them, through the input
// queue, so the whole event path from input to view runs.
class UISandboxScript : public Component {
public:
    bool loop = true;
    int tours = 0;

    void Start() override { StartSequence(*this, Tour()); }

private:
    static UIManager& Ui() { return *UIManager::Instance(); }
    static GalleryView* Gallery() { return Ui().GetOpenedView<GalleryView>(SandboxViews::Gallery); }

    // A missing widget gives {-1, -1}, so the tour goes on with a tap at negative coordinates
    // instead of following a null pointer.
    static Vec2 ScreenOf(const Component* c) {
        return c ? Ui().GetScreenPos(*RectTransform::Of(c->gameObject())) : Vec2{-1, -1};
    }
    // Press and release are queued in different frames, and the last wait lets the release be
    // handled before the caller's next step.
    static Sequence Tap(Vec2 at) {
        Input::QueuePointerDown(at);
        co_await NextFrame{};
        Input::QueuePointerUp(at);
        co_await NextFrame{};
    }
    static Sequence Drag(Vec2 from, Vec2 by) {
        Input::QueuePointerDown(from);
        co_await NextFrame{};
        // Eight moves, one a frame, so the scroll view sees a gradual drag. A drag of -140 moves
        // by -17.5 each frame.
        for (int i = 1; i <= 8; ++i) {
            Input::QueuePointerMove(from + by * (float(i) / 8));
            co_await NextFrame{};
        }
        Input::QueuePointerUp(from + by);
        co_await NextFrame{};
    }
    static Sequence Key(mobtown::Key key) {
        Input::QueueKey(key, true);
        co_await NextFrame{};
        Input::QueueKey(key, false);
        co_await NextFrame{};
    }
    // The cover comes up, the switch is made once it covers the screen, and the cover goes.
    static Sequence CutTo(std::function<void()> change) {
        // With the effect present, the change is handed over and this waits until the manager's
        // IsCutTo flag is down, so the next step does not run under the cover. Without it the
        // change is made at once.
        if (UIEffect* effect = UIEffect::Instance()) {
            effect->CutToThen(std::move(change));
            co_await Until{[] { return !Ui().IsCutTo; }};
        } else {
            change();
        }
    }

    Sequence Tour() {
        do {
            co_await Seconds{0.6};
            GalleryView* g = Gallery();
            // Looked up afresh each round. If the gallery is not open the tour ends for good, even
            // when looping.
            if (!g) co_return;
            Log::Info("ui sandbox: tap Play");
            co_await Tap(ScreenOf(g->play.Get()));
            co_await Seconds{0.5};
            Log::Info("ui sandbox: drag the pages one page on");
            // The drag length is in the gallery's own units. The scale turns it into screen units,
            // so the swipe covers the same share of a page at any window size.
            const float scale = g->mRectTransform()->lossyScale().x;
            co_await Drag(ScreenOf(g->pages.Get()), Vec2{-140 * scale, 0});
            co_await Seconds{0.8};
            Log::Info("ui sandbox: turn to the last page");
            if (g->pages) co_await Tap(ScreenOf(g->pages->RightButton.Get()));
            co_await Seconds{0.8};
            Log::Info("ui sandbox: tap the locked button (it takes no press)");
            co_await Tap(ScreenOf(g->locked.Get()));
            Log::Info("ui sandbox: open the settings pop-up");
            co_await Tap(ScreenOf(g->settings.Get()));
            co_await Seconds{1.2};
            Log::Info("ui sandbox: back key closes the pop-up");
            co_await Key(mobtown::Key::Escape);
            co_await Seconds{0.8};
            Log::Info("ui sandbox: cut to the top bar");
            co_await CutTo([] { Ui().ShowUIWithEnter(SandboxViews::TopBar); });
            co_await Seconds{0.8};
            Log::Info("ui sandbox: cut to the quit dialog");
            co_await CutTo([] { Ui().ShowUIWithEnter(SandboxViews::Quit); });
            co_await Seconds{1.0};
            Log::Info("ui sandbox: back key closes the dialog before any view below it");
            co_await Key(mobtown::Key::Escape);
            co_await Seconds{0.4};
            Log::Info("ui sandbox: a toast on the tips layer");
            Ui().ShowUIWithEnter(SandboxViews::Toast);
            co_await Seconds{1.5};
            Ui().CloseUI(SandboxViews::Toast);
            // The top bar was left open under the quit dialog and the toast. It is closed here so
            // that the next round starts from the gallery alone.
            co_await CutTo([] { Ui().CloseUI(SandboxViews::TopBar); });
            Log::Info("ui sandbox: back to the first page with the left button");
            if (g->pages) {
                // The drag and the right button moved from page 0 to 1 to 2, so two left taps are
                // needed to return to page 0.
                co_await Tap(ScreenOf(g->pages->LeftButton.Get()));
                co_await Seconds{0.4};
                co_await Tap(ScreenOf(g->pages->LeftButton.Get()));
            }
            ++tours;
            Log::Info("ui sandbox: tour {0} done", tours);
            co_await Seconds{1.0};
        } while (loop);
    }
};

}  // namespace

void BuildUISandbox(Scene& scene, const UISandboxOptions& options) {
    // Must come before the gallery is opened below, since the manager's views are built from these
    // templates.
    RegisterUISandboxViews();
    // The light of the model previews.
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetRotation(Quat::Euler(35, 160, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    UIManager* manager = &BuildViewShell(scene);

    // The baker's stages stand at x 3000 and 3100, clear of the gallery's own previews at 1000 and
    // 2000.
    BuildModelIconBaker(scene, {3000, 0, 0});
    manager->ShowUIWithEnter(SandboxViews::Gallery);
    // The script reads `loop` only at the end of a round, so setting it after AddComponent is
    // early enough.
    if (options.script)
        scene.CreateGameObject("Script")->AddComponent<UISandboxScript>()->loop = options.loop;
}

}  // namespace mobtown::content
