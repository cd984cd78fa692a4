#include "content/platform/AdOverlayView.h"

#include "content/platform/DemoHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenText.h"
#include "game/platform/Platform.h"

namespace mobtown::content {
namespace {

// The card's layout, as parts of the screen's width and height.
constexpr float kCardLeft = 0.08f, kCardWidth = 0.84f, kCardBottom = 0.22f, kCardHeight = 0.56f;
constexpr float kButtonLeft = 0.16f, kButtonWidth = 0.68f, kButtonBottom = 0.27f, kButtonHeight = 0.08f;

ScreenRect CardRect() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {kCardLeft * w, kCardBottom * h, kCardWidth * w, kCardHeight * h};
}

Mat4 Place(const ScreenRect& r) { return Mat4::TRS({r.x, r.y, 0}, Quat(), {r.width, r.height, 1}); }

void Flat(Material& m, const char* name, Color color) {
    m.name = name;
    m.lit = false;
    m.alphaBlend = color.a < 1;
    m.SetColor(color);
}

ScreenText* Label(GameObject& parent, const char* name, float size, Color color) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    auto* text = go->AddComponent<ScreenText>();
    text->size = size;
    text->color = color;
    return text;
}

}  // namespace

ScreenRect AdOverlayView::ButtonRect() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {kButtonLeft * w, kButtonBottom * h, kButtonWidth * w, kButtonHeight * h};
}

void AdOverlayView::Awake() {
    quad_.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    quad_.SetTriangles({0, 1, 2, 0, 2, 3});
    quad_.RecalculateNormals();
    quad_.RecalculateBounds();
    Flat(backdrop_, "AdOverlayBackdrop", {0.04f, 0.05f, 0.09f, 0.9f});
    Flat(card_, "AdOverlayCard", {0.98f, 0.78f, 0.25f, 1});
    Flat(buttonOn_, "AdOverlayButton", {0.16f, 0.62f, 0.36f, 1});
    Flat(buttonOff_, "AdOverlayButtonOff", {0.55f, 0.55f, 0.58f, 1});
    const float scale = static_cast<float>(Screen::height()) / static_cast<float>(Screen::kDefaultHeight);
    const Color ink{0.1f, 0.1f, 0.16f, 1};
    title_ = Label(gameObject(), "AdTitle", 40 * scale, ink);
    line_ = Label(gameObject(), "AdLine", 24 * scale, ink);
    countdown_ = Label(gameObject(), "AdCountdown", 120 * scale, ink);
    button_ = Label(gameObject(), "AdButton", 28 * scale, Color::White());
    ShowTexts(false);
}

void AdOverlayView::ShowTexts(bool on) {
    for (ScreenText* t : {title_, line_, countdown_, button_}) t->SetEnabled(on);
}

void AdOverlayView::Finish() {
    if (auto result = host->overlay().Press()) {
        host->OnOverlayEnded(*result);
    }
}

void AdOverlayView::Update() {
    if (!host) return;
    AdOverlay& card = host->overlay();
    if (!card.showing()) {
        ShowTexts(false);
        return;
    }
    // Real time: the card runs its few seconds whatever the game's clock does.
    card.Advance(Time::unscaledDeltaTime());
    if (answerByItself) {
        if (card.finished()) Finish();
    } else {
        const PointerState& pointer = Input::pointer();
        const bool clicked =
            pointer.released && ButtonRect().Contains(pointer.position.x, pointer.position.y);
        if (clicked || Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) || Input::BackPressed())
            Finish();
    }
    if (!card.showing()) {
        ShowTexts(false);
        return;
    }
    ShowTexts(true);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float left = (kCardLeft + 0.05f) * w;
    const bool rewarded = card.kind() == AdOverlay::Kind::Rewarded;
    // Text positions are from the top-left corner, y downwards.
    title_->text = rewarded ? "Rewarded video" : "A word from the town";
    title_->position = {left, (1 - kCardBottom - kCardHeight) * h + 0.08f * h};
    line_->text = rewarded ? "Watch to the end for your reward" : "Back to the game in a moment";
    line_->position = {left, title_->position.y + 0.05f * h};
    countdown_->text = card.finished() ? "" : std::to_string(card.countdown());
    countdown_->position = {0.44f * w, 0.5f * h + 0.03f * h};
    button_->text = card.buttonLabel();
    const ScreenRect b = ButtonRect();
    button_->position = {b.x + 0.04f * w, h - b.y - b.height * 0.35f};
}

void AdOverlayView::OnDestroy() {
    if (!host) return;
    if (Platform::currentActivity() == host.get()) Platform::Reset();
    host->FlushAnalytics();
}

void AdOverlayView::LateUpdate() {
    if (!host || !host->overlay().showing()) return;
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Renderer::DrawOverlay(quad_, backdrop_, Place({0, 0, w, h}));
    Renderer::DrawOverlay(quad_, card_, Place(CardRect()));
    Renderer::DrawOverlay(quad_, host->overlay().buttonEnabled() ? buttonOn_ : buttonOff_,
                          Place(ButtonRect()));
}

}  // namespace mobtown::content
