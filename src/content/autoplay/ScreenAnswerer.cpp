/*
 * Turns a settled keyboard focus into Enter presses. Update first releases a key it pressed the
 * time before, then asks Choice for a button that can be pressed. With one, settled_ runs up to
 * the press; without one, WatchForDeadEnd times how long the view has been waiting. The two waits
 * exclude each other: a choice clears the waiting view, and no choice clears the watched button.
 */
#include "content/autoplay/ScreenAnswerer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/Game.h"
#include "game/ui/BaseView.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

// The view a player looks at: the last dialog, else the last base or pop-up view.
BaseView* TopMostView(const UIManager& ui) {
    // Walked from the back, so the newest dialog wins; an entry whose reference has gone empty is
    // passed over for the one below it.
    for (auto it = ui.mShowDialogList.rbegin(); it != ui.mShowDialogList.rend(); ++it)
        if (BaseView* dialog = it->Get()) return dialog;
    return ui.GetTopView();
}

bool IsInside(const Transform& t, const Transform& root) {
    for (const Transform* at = &t; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

}  // namespace

bool ScreenAnswerer::Held() const {
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->IsCutTo) return true;
    const Canvas* card = overlay.Get();
    return card && card->gameObject().activeInHierarchy();
}

Selectable* ScreenAnswerer::Choice() const {
    const UIManager* ui = UIManager::Instance();
    const EventSystem* events = EventSystem::current();
    if (!ui || !events || Held()) return nullptr;
    Selectable* focus = events->selected();
    const BaseView* top = TopMostView(*ui);
    // A focus left on a view underneath an open dialog fails the IsInside test, so it is not
    // pressed through the dialog.
    if (!focus || !top || !focus->interactable() || !focus->enabled() ||
        !focus->gameObject().activeInHierarchy() || !IsInside(focus->transform(), top->transform()))
        return nullptr;
    return focus;
}

void ScreenAnswerer::WatchForDeadEnd(const BaseView* top) {
    // Only where the game waits for the player: the menu, the break and the boards. In the
    // running round nothing needs pressing.
    if (!top || Game::State() == GameState::Running || Held()) {
        waitingView_.Reset();
        return;
    }
    // The same view also lands here after a choice, a cover or a running round cleared
    // waitingView_, so its wait restarts from zero and may be logged again.
    if (waitingView_ != top) {
        waitingView_.Reset(const_cast<BaseView*>(top));
        waited_ = 0;
        deadEndLogged_ = false;
    }
    waited_ += Time::unscaledDeltaTime();
    if (waited_ >= deadEndSeconds && !deadEndLogged_) {
        deadEndLogged_ = true;
        Log::Warning("autoplay: the view {0} has waited {1} s with no button in focus that can be pressed",
                     top->CurUIData.name, deadEndSeconds);
    }
}

void ScreenAnswerer::Update() {
    // Press and release go out in different updates. This update returns early, so its time does
    // not count towards settled_.
    if (releaseNext_) {
        Input::QueueKey(Key::Enter, false);
        releaseNext_ = false;
        return;
    }
    Selectable* choice = Choice();
    if (!choice) {
        watched_.Reset();
        const UIManager* ui = UIManager::Instance();
        WatchForDeadEnd(ui ? TopMostView(*ui) : nullptr);
        return;
    }
    waitingView_.Reset();
    if (watched_ != choice) {
        watched_.Reset(choice);
        settled_ = 0;
        return;
    }
    settled_ += Time::unscaledDeltaTime();
    if (settled_ < thinkSeconds) return;
    const UIManager* ui = UIManager::Instance();
    const BaseView* top = ui ? TopMostView(*ui) : nullptr;
    Log::Info("autoplay: presses {0} on {1} at frame {2}", choice->gameObject().name(),
              top ? top->CurUIData.name : "", Time::frameCount());
    Input::QueueKey(Key::Enter, true);
    releaseNext_ = true;
    ++presses_;
    // With the defaults this is 0.5 - 1.5 = -1.0, so the same button needs 1.5 s more to reach
    // thinkSeconds. A focus that moves is set back to 0 above and waits just 0.5 s.
    settled_ = thinkSeconds - pressAgainSeconds;
}

}  // namespace mobtown::content
