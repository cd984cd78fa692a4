/*
 * Draws the host's advert card and feeds it time and presses. Awake builds the canvas once,
 * hidden; Update advances the card and then copies its state into the widgets. A click, the back
 * key and answerByItself all go through Finish, which presses the card and passes the result to
 * the host. The state itself lives in the host's overlay; shown_ just remembers what the canvas
 * last did, so that activation and focus change when the card comes or goes and not on every
 * frame.
 */
#include "content/platform/AdOverlayView.h"

#include "content/platform/DemoHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/Platform.h"

namespace mobtown::content {
namespace {

/// A child laid out between two anchors, given as parts of the parent's rectangle.
RectTransform* Child(Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    RectTransform* rt = RectTransform::Create(parent.gameObject().scene(), name, &parent);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    // With no size of its own the child fills the space between its anchors: the card, from 0.08
    // to 0.92 and 0.2 to 0.8, takes 84% of the width and 60% of the height.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Image* Panel(Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    auto* image = Child(parent, name, anchorMin, anchorMax)->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, float size, Color color) {
    auto* text = Child(parent, name, anchorMin, anchorMax)->gameObject().AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAlignment::MiddleCenter;
    text->wrap = true;
    return text;
}

}  // namespace

void AdOverlayView::Awake() {
    Scene& scene = gameObject().scene();
    // The card's button needs an event system for its focus and clicks; one that is already there
    // is shared.
    if (!EventSystem::current()) scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    canvas_ = Canvas::Create(scene, "AdOverlayCanvas", kSortOrder);
    Transform& root = canvas_->rectTransform();
    const Color ink{0.12f, 0.1f, 0.16f, 1};
    // The backdrop catches the pointer, so no view under the card hears it.
    Panel(root, "Backdrop", {0, 0}, {1, 1}, {0.04f, 0.05f, 0.09f, 0.92f});
    Image* card = Panel(root, "Card", {0.08f, 0.2f}, {0.92f, 0.8f}, {0.98f, 0.8f, 0.3f, 1});
    Transform& c = card->gameObject().transform();
    // Anchors from here on are parts of the card, not of the screen: the button's 0.16 of the
    // card's 0.6 comes to about a tenth of the screen's height.
    title_ = Label(c, "Title", {0.05f, 0.8f}, {0.95f, 0.95f}, 40, ink);
    line_ = Label(c, "Line", {0.05f, 0.68f}, {0.95f, 0.8f}, 24, ink);
    countdown_ = Label(c, "Countdown", {0.2f, 0.3f}, {0.8f, 0.66f}, 140, ink);
    Image* face = Panel(c, "Button", {0.1f, 0.06f}, {0.9f, 0.22f}, Color::White());
    button_ = face->gameObject().AddComponent<Button>();
    button_->targetGraphic = face;
    button_->colors.normal = {0.16f, 0.6f, 0.34f, 1};
    button_->colors.highlighted = {0.2f, 0.72f, 0.42f, 1};
    button_->colors.pressed = {0.1f, 0.45f, 0.25f, 1};
    button_->colors.disabled = {0.5f, 0.5f, 0.54f, 1};
    button_->onClick = [this] { Finish(); };
    label_ = Label(face->gameObject().transform(), "Label", {0, 0}, {1, 1}, 28, Color::White());
    canvas_->gameObject().SetActive(false);
}

Rect AdOverlayView::ButtonScreenRect() const {
    auto corners = button_->rectTransform().GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so (100, 50) and (300, 110) give a rectangle 200
    // wide and 60 high.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void AdOverlayView::Finish() {
    // Press gives nothing while the button is disabled, so an early call leaves the card up and
    // the host unaware.
    if (auto result = host->overlay().Press()) host->OnOverlayEnded(*result);
}

void AdOverlayView::TakeBackKey() {
    if (!host || !host->overlay().showing() || !Input::BackPressed()) return;
    // Consumed even when the card cannot be closed yet, so that the same press does not also act
    // on a view underneath. This has to run before the views read the key.
    Input::ConsumeKey(Key::Escape);
    Finish();
}

void AdOverlayView::Update() {
    if (!host) return;
    AdOverlay& card = host->overlay();
    if (card.showing()) {
        // Real time: the card runs its few seconds whatever the game's clock does.
        card.Advance(Time::unscaledDeltaTime());
        if (answerByItself && card.finished()) Finish();
    }
    // Read again after Finish, which may have ended the card, so the canvas can hide in this same
    // update.
    const bool showing = card.showing();
    if (showing != shown_) {
        canvas_->gameObject().SetActive(showing);
        // The button takes the focus, so Enter and the controller's A press it.
        if (showing)
            if (EventSystem* events = EventSystem::current()) events->SetSelected(button_);
        shown_ = showing;
    }
    if (!showing) return;
    const bool rewarded = card.kind() == AdOverlay::Kind::Rewarded;
    title_->text = rewarded ? "Rewarded video" : "A word from the town";
    line_->text = rewarded ? "Watch to the end for your reward" : "Back to the game in a moment";
    countdown_->text = card.finished() ? "" : std::to_string(card.countdown());
    label_->text = card.buttonLabel();
    // The button already has the focus while it is disabled. It opens after 1 s on a rewarded card
    // and after 3 s on an interstitial.
    button_->SetInteractable(card.buttonEnabled());
}

void AdOverlayView::OnDestroy() {
    if (!host) return;
    // The platform is reset just when it still points at this host, so another host put in its
    // place stays. The analytics are flushed either way.
    if (Platform::currentActivity() == host.get()) Platform::Reset();
    host->FlushAnalytics();
}

}  // namespace mobtown::content
