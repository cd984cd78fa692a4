// The HUD's read-outs: the clock, the kill count, the key strip, the live ranking and the
// finger guide. None of them takes the pointer: the stick works anywhere under them.
#include <fmt/format.h>

#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/HudParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/GameMenu.h"
#include "game/ui/RankItem.h"
#include "game/ui/Ranking.h"
#include "game/ui/RewardKeyUI.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/FingerGuide.h"

namespace mobtown::content::HudParts {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

constexpr Color kBar = P::Hex(0x16202F, 0.82f);

// A dark rounded read-out the pointer passes through.
RectTransform& Pill(Transform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
    Image& pill = K::Panel(parent, name, at, size, kBar);
    pill.sprite = UISprites::Get("UI/Pill");
    pill.raycastTarget = false;
    // Panel placed the pill with its default anchor; Pin applies the same offset again, now
    // measured from the chosen screen edge or corner.
    return Pin(pill.rectTransform(), anchor, at);
}

// Hands back its argument, so a builder call can be wrapped in place.
Image& Quiet(Image& image) {
    image.raycastTarget = false;
    return image;
}

void KeyStrip(Transform& root, GameMenu& menu) {
    // The strip's right edge is 10 units from the screen's: 96 less half of 172. The strip is
    // switched off here and not switched on again in this function, so it stays hidden until it is
    // activated elsewhere.
    RectTransform& strip = Pill(root, "RewardKeyUI", {1, 1}, {-96, -168}, {172, 54});
    strip.gameObject().SetActive(false);
    auto* keys = strip.gameObject().AddComponent<RewardKeyUI>();
    // The slots' centres are at -52, 0 and 52. Each is 46 wide, so neighbours are 6 units apart.
    for (int i = 0; i < 3; ++i) {
        RectTransform& slot =
            K::Rect(strip, fmt::format("Slot{0}", i), {-52.0f + 52.0f * float(i), 0}, {46, 46});
        Image& empty = K::Icon(slot, "Icon/Key", {0, 0}, 38);
        empty.color = Color{1, 1, 1, 0.22f};  // an empty slot: the key's outline, faded
        Image& full = K::Icon(slot, "Icon/Key", {0, 0}, 40);
        auto* toggle = slot.gameObject().AddComponent<ToggleActive>();
        toggle->actives.emplace_back(&full.gameObject());
        toggle->deactives.emplace_back(&empty.gameObject());
        // Every slot starts empty: off hides the full key and leaves the faded one.
        toggle->SetIsOn(false);
        // Added from left to right, so the index in keyToggle is the slot's position.
        keys->keyToggle.emplace_back(toggle);
    }
    menu.rewardKeyItem = keys;
}

// One ranking row: a place badge, the crowd's name and its body count. The player's row is
// blue with a white rim; the others dark.
RankItem& Row(Transform& panel, const char* name, float y, const char* badge, Color badgeColor,
              bool placeText) {
    RectTransform& row = K::Rect(panel, name, {0, y}, {244, 34});
    // The row is not switched on again here. Ranking activates the panel only, so a row appears
    // when something turns it on.
    row.gameObject().SetActive(false);
    auto* item = row.gameObject().AddComponent<RankItem>();
    // Each row carries both backgrounds, and the item's specialGOs and normalGOs lists let it show
    // the one that fits.
    Image& mine = Quiet(K::Panel(row, "Mine", {0, 0}, {244, 34}, P::Blue));
    mine.sprite = UISprites::Get("UI/Pill");
    Image& other = Quiet(K::Panel(row, "Other", {0, 0}, {244, 34}, P::Hex(0x000000, 0.25f)));
    other.sprite = UISprites::Get("UI/Pill");
    item->specialGOs.emplace_back(&mine.gameObject());
    item->normalGOs.emplace_back(&other.gameObject());
    // A disc with the place's number on the top rows; a wider pill for the player's "10th".
    Image& disc = Quiet(K::Block(row, "Badge", {placeText ? -99.0f : -104.0f, 0},
                                 {placeText ? 44.0f : 30.0f, 30}, badgeColor));
    disc.sprite = UISprites::Get(placeText ? "UI/Pill" : "UI/Circle");
    Text& place = K::Label(disc.rectTransform(), badge, {0, 1}, {44, 28}, placeText ? 15 : 18, P::Ink);
    // Only the player's place changes, so only that row hands its badge text to the item. The top
    // rows keep the number they were built with.
    if (placeText) item->rankText = &place;
    // The player's wider badge ends at x -77, so the name starts at -75 there and at -86 in the
    // other rows. Both names end just short of the count, which starts at 74.
    Text& who = K::Label(row, "", {placeText ? -1.0f : -8.0f, 0}, {placeText ? 148.0f : 156.0f, 30}, 16,
                         P::Paper, TextAlignment::MiddleLeft);
    who.richText = false;  // names are the players' own text
    item->playerNameText = &who;
    item->bodyCountText = &K::Label(row, "0", {96, 0}, {44, 30}, 18, P::Yellow, TextAlignment::MiddleRight);
    return *item;
}

}  // namespace

// The kill count and key strip share the right-hand column: the first ends 137 units below the top
// edge and the second starts at 141, so moving one means moving the other.
void TopBar(Transform& root, GameMenu& menu) {
    RectTransform& clock = Pill(root, "Clock", {0.5f, 1}, {0, -50}, {196, 70});
    K::Icon(clock, "Icon/Clock", {-64, 0}, 42);
    menu.timeText = &K::Label(clock, "02:00", {20, 1}, {130, 60}, 42, P::Paper);
    Text& remind = K::Label(root, "One minute left!", {0, -104}, {300, 34}, 24, P::Yellow);
    Pin(remind.rectTransform(), {0.5f, 1}, {0, -104});
    // Hidden until the menu shows it through remind60s.
    remind.gameObject().SetActive(false);
    menu.remind60s = &remind.gameObject();

    RectTransform& kills = Pill(root, "Kills", {1, 1}, {-96, -110}, {172, 54});
    K::Icon(kills, "Icon/Skull", {-58, 0}, 34);
    menu.killCountText = &K::Label(kills, "kills: <i>0</i>", {16, 0}, {124, 44}, 24, P::Paper);
    KeyStrip(root, menu);
}

// Takes no menu, because the component gets everything it needs here through its row pointers.
void Ranking(Transform& root) {
    RectTransform& panel = K::Rect(root, "Ranking", {}, {252, 176});
    // The left edge is 8 units in from the screen's: 134 less half of 252.
    Pin(panel, {0, 1}, {134, -190});
    // Off while the rows are built, so the component comes on with all its row pointers set.
    panel.gameObject().SetActive(false);
    // The full name is needed because this function has the same name and would hide the class.
    auto* ranking = panel.gameObject().AddComponent<mobtown::Ranking>();
    const Color medals[3] = {P::Gold, P::Silver, P::Hex(0xD08B4F)};
    for (int i = 0; i < 3; ++i) {
        const std::string badge = fmt::format("{0}", i + 1);
        // The rows are at y 66, 26 and -14, and entry i holds place i + 1, as the fixed badges
        // require.
        ranking->topRank[size_t(i)] =
            &Row(panel, "Top", 66 - 40.0f * float(i), badge.c_str(), medals[i], false);
    }
    // Sits 52 units below the third row instead of 40, which sets the player's row apart from the
    // top three.
    ranking->playerRank = &Row(panel, "You", -66, "", P::Paper, true);
    panel.gameObject().SetActive(true);
}

// Lays out an arc for the finger to follow and wires its points while the object is off, as
// Ranking does with its rows.
void FingerGuide(Transform& root, GameMenu& menu) {
    RectTransform& guide = K::Rect(root, "FingerGuide", {}, {300, 170});
    Pin(guide, {0.5f, 0}, {0, 230});
    guide.gameObject().SetActive(false);
    auto* finger = guide.gameObject().AddComponent<mobtown::FingerGuide>();
    // The three small rectangles only mark positions: start, top and end of the arc, with the top
    // 100 units above the two ends.
    finger->startTrans = &K::Rect(guide, "From", {-90, -10}, {4, 4});
    finger->middleTrans = &K::Rect(guide, "Via", {0, 90}, {4, 4});
    finger->endTrans = &K::Rect(guide, "To", {90, -10}, {4, 4});
    Image& track = Quiet(K::Panel(guide, "Track", {0, -10}, {220, 12}, P::Hex(0xFFFFFF, 0.35f)));
    track.sprite = UISprites::Get("UI/Pill");
    // Starts on the same point as "From", so the dot is in place before it first moves.
    Image& dot = Quiet(K::Block(guide, "Finger", {-90, -10}, {44, 44}, P::Paper));
    dot.sprite = UISprites::Get("UI/Circle");
    finger->moveTrans = &dot.rectTransform();
    K::Label(guide, "Drag to steer your crowd", {0, -62}, {300, 36}, 24, P::Paper);
    // Switched on only now that all four references are set.
    guide.gameObject().SetActive(true);
    // The menu gets the whole guide, so the track, dot and caption are hidden as one.
    menu.FingerGuide = &guide.gameObject();
}

}  // namespace mobtown::content::HudParts
