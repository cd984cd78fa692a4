// The HUD's panels: the countdown before the break and the end, the break, the time-out with its
// extra-time offer, and the "paused" panel. A panel that waits for the player shades the screen
// and blocks the pointer; the countdown lets it through.
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/HudParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ExtensionRectangle.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content::HudParts {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

// A hidden full-screen layer: the shade, and a card in the middle.
RectTransform& Modal(Transform& root, const char* name, Vec2 cardSize, GameObject*& layer) {
    // The caller gets two objects: the card as the return value, to be filled, and the whole layer
    // through `layer`, to be shown or hidden.
    RectTransform& rt = K::Fill(root, name);
    rt.gameObject().SetActive(false);
    // The block is given no size of its own; stretching it to the layer makes the shade cover the
    // screen. Its raycastTarget is left alone, unlike that of the countdown's cards, because the
    // shade has to stop the pointer.
    ExtensionRectangle::AnchorToParent(K::Block(rt, "Shade", {}, {}, P::Shade).rectTransform());
    layer = &rt.gameObject();
    return K::Panel(rt, "Card", {0, 20}, cardSize, P::Panel).rectTransform();
}

Text& Title(RectTransform& card, const char* text, float y) {
    // The width follows the card, less 20 units on each side: 400 on the 440-unit break card.
    return K::Label(card, text, {0, y}, {card.sizeDelta().x - 40, 56}, 42, P::Ink);
}

Text& Note(RectTransform& card, const char* text, float y, float height = 64) {
    // Wraps at the width of the rectangle passed in, less 60. TimeOut passes its 460-unit offer
    // area instead of the card, which gives 400.
    Text& note = K::Label(card, text, {0, y}, {card.sizeDelta().x - 60, height}, 22, P::Hex(0x4A5060));
    note.wrap = true;
    return note;
}

void Countdown(Transform& root, GameMenu& menu) {
    // Pinned 200 units above the middle of the screen. Both looks share this panel, which is as
    // wide as the larger of them.
    RectTransform& panel = Pin(K::Rect(root, "WarningCountdown", {}, {380, 150}), {0.5f, 0.5f}, {0, 200});
    panel.gameObject().SetActive(false);
    // The break's look: a card counting the seconds to the break.
    Image& card = K::Panel(panel, "BreakLook", {0, 0}, {300, 140}, P::Hex(0x16202F, 0.86f));
    card.raycastTarget = false;
    K::Label(card.rectTransform(), "Break in", {0, 38}, {260, 40}, 28, P::Paper);
    menu.breakCountDownText = &K::Label(card.rectTransform(), "5", {0, -18}, {200, 80}, 72, P::Yellow);
    // The end's look: the last seconds of the clock, large and orange-red on a wider card.
    Image& endCard = K::Panel(panel, "EndLook", {0, 0}, {380, 140}, P::Hex(0x16202F, 0.86f));
    endCard.raycastTarget = false;
    RectTransform& end = endCard.rectTransform();
    K::Label(end, "Last seconds", {0, 40}, {300, 36}, 26, P::Paper);
    menu.warningCountdownText = &K::Label(end, "00:05", {0, -18}, {360, 84}, 72, P::Hex(0xFF7A3D));
    // On shows the break's look, off the end's. The switch only picks the look; the panel itself
    // is shown through warningCountdown.
    auto* toggle = panel.gameObject().AddComponent<ToggleActive>();
    toggle->actives.emplace_back(&card.gameObject());
    toggle->deactives.emplace_back(&end.gameObject());
    menu.countDownToggle = toggle;
    menu.warningCountdown = &panel.gameObject();
}

// Fills a modal card, then gives the menu the button and the layer.
void Break(Transform& root, GameMenu& menu) {
    GameObject* layer = nullptr;
    RectTransform& card = Modal(root, "Intermission", {440, 380}, layer);
    K::Icon(card, "Icon/Clock", {0, 130}, 64);
    Title(card, "Half time!", 66);
    Note(card, "One minute to go. Everyone waits until you continue.", -4);
    AnimButton& go = K::Button(card, "Continue", "Continue", {0, -112}, {320, 88}, P::Accept);
    K::Icon(go.rectTransform(), "Icon/ArrowRight", {-122, 2}, 34);
    // The menu is captured by reference, here and in the panels below, so it must live as long as
    // their buttons.
    go.onClick = [&menu] { menu.OnContinueButtonClick(); };
    menu.continueButton = &go;
    // The menu holds the layer and not the card, so that the shade appears and goes together with
    // it.
    menu.Intermission = layer;
}

// One card serves two endings: an offer of more time with its own countdown, and a plain notice.
// The title belongs to the card and stays for both.
void TimeOut(Transform& root, GameMenu& menu) {
    GameObject* layer = nullptr;
    RectTransform& card = Modal(root, "TimeRunOut", {460, 460}, layer);
    Title(card, "Time's up!", 170);
    // The offer's look.
    RectTransform& offer = K::Rect(card, "Offer", {0, -20}, {460, 380});
    Note(offer, "Watch a video to play 30 seconds more", 98);
    // The bar, its track and the seconds share this parent, so the menu can hide the offer's
    // countdown as one object and leave the buttons in place.
    RectTransform& progress = K::Rect(offer, "Progress", {0, 34}, {340, 44});
    Image& track = K::Panel(progress, "Track", {-24, 0}, {280, 22}, P::PanelEdge);
    track.sprite = UISprites::Get("UI/Pill");
    // Has the same place and size as the track, which shows through wherever the bar is not
    // filled.
    Image& bar = K::Panel(progress, "Bar", {-24, 0}, {280, 22}, P::Orange);
    // A filled image shows a part of itself, so the time left can be drawn without resizing the
    // bar.
    bar.type = ImageType::Filled;
    menu.gainTimeCountDownProgress = &bar;
    // The ring begins at x 128 and the bar ends at 116, which leaves 12 units between them.
    Image& ring = K::Block(progress, "Seconds", {150, 0}, {44, 44}, P::Orange);
    ring.sprite = UISprites::Get("UI/Circle");
    menu.gainTimeCountDownText = &K::Label(ring.rectTransform(), "5", {0, 1}, {44, 40}, 28, P::Paper);
    menu.gainTimeCountDownProgressGO = &progress.gameObject();
    AnimButton& gain = K::Button(offer, "GainTime", "+30 s", {0, -50}, {340, 88}, P::Accept);
    K::Icon(gain.rectTransform(), "Icon/Clock", {-138, 2}, 38);
    gain.onClick = [&menu] { menu.OnGainExtTimeClick(); };
    menu.gainExtTimeButton = &gain;
    AnimButton& giveUp = K::Button(offer, "GiveUp", "No thanks", {0, -146}, {240, 60}, P::Decline);
    K::Icon(giveUp.rectTransform(), "Icon/Cross", {-92, 0}, 26);
    giveUp.onClick = [&menu] { menu.OnGiveUpExtTimeClick(); };
    menu.giveUpExtTimeButton = &giveUp;
    // The plain look: the round is over, the board comes next.
    RectTransform& plain = K::Rect(card, "Plain", {0, -20}, {460, 380});
    K::Label(plain, "Time Out", {0, 40}, {400, 90}, 68, P::Vermilion);
    Note(plain, "Counting the crowds...", -50, 40);
    // On shows the offer, off the plain notice. Both areas have the same position and size, so the
    // card keeps its shape when the look changes.
    auto* toggle = card.gameObject().AddComponent<ToggleActive>();
    toggle->actives.emplace_back(&offer.gameObject());
    toggle->deactives.emplace_back(&plain.gameObject());
    menu.canGainTimeToggle = toggle;
    menu.timeRunOut = layer;
}

void Paused(Transform& root, GameMenu& menu) {
    GameObject* layer = nullptr;
    RectTransform& card = Modal(root, "Paused", {400, 300}, layer);
    Title(card, "Paused", 90);
    Note(card, "The round waits for you.", 28, 40);
    AnimButton& go = K::Button(card, "Continue", "Continue", {0, -72}, {300, 88}, P::Accept);
    K::Icon(go.rectTransform(), "Icon/ArrowRight", {-112, 2}, 34);
    // This Continue has its own handler and its own field, apart from the break's button of the
    // same name, so the two waits end separately.
    go.onClick = [&menu] { menu.OnPausedContinueClick(); };
    menu.pausedContinueButton = &go;
    menu.pausedPanel = layer;
}

}  // namespace

// Later panels are drawn over earlier ones, which puts the paused panel on top of the rest.
void Panels(Transform& root, GameMenu& menu) {
    Countdown(root, menu);
    Break(root, menu);
    TimeOut(root, menu);
    Paused(root, menu);
}

}  // namespace mobtown::content::HudParts
