// The rank board's template: the player's place and level badge at the top, the ten crowds in
// rows, the coins of the place with the Next and x2 buttons at the bottom. Laid out on the
// 540 x 960 portrait canvas; everything sits in its middle column, so a landscape window only
// widens the backdrop.
#include <fmt/format.h>

#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/BoardParts.h"
#include "content/views/CoinLabel.h"
#include "content/views/Views.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/screens/Rankboard.h"
#include "game/screens/RankboardItem.h"
#include "game/screens/RankboardLevel.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;
namespace B = BoardParts;

// The centre of the first row. Rows are 46 high and 51 apart, so 5 units stay free between them;
// the tenth row is centred at 186 - 9 * 51 = -273.
constexpr float kRowTop = 186;
constexpr float kRowStep = 51;
// At kRowX a row spans -226 to 254 on the 540-wide canvas, which leaves 44 units on the left and
// 16 on the right.
constexpr Vec2 kRowSize{480, 46};
constexpr float kRowX = 14;  // the left margin holds the player's "YOU" tag
constexpr Color kRowFace = P::Hex(0x1E2A40);
constexpr Color kBronze = P::Hex(0xE0894A);
constexpr Color kDeadText = P::Hex(0x8E96A3);

// Columns, from the row's centre.
constexpr float kPlaceX = -205, kIconX = -152, kNameX = -30, kSkullX = 78, kSizeX = 122, kRewardX = 184,
                kExX = 222;

// Builds one row with empty texts and returns its item, which holds pointers to the parts that
// change. The index counts from 0, while the object names run from "Row1".
RankboardItem& Row(Transform& parent, int index) {
    const float y = kRowTop - kRowStep * float(index);
    // The row slides in from far right (out of sight in a landscape window too).
    RectTransform& row = K::Rect(parent, fmt::format("Row{0}", index + 1), {kRowX, y}, kRowSize);
    auto* item = row.gameObject().AddComponent<RankboardItem>();

    // Made before the face, so it lies behind it; being 8 units larger each way, it shows as a
    // gold rim 4 units wide.
    Image& frame = K::Panel(row, "PlayerFrame", {0, 0}, kRowSize + Vec2{8, 8}, P::Gold);
    // Hangs outside the row: the tag is centred 264 units left of the row's centre, so its right
    // edge is at -242, 2 units clear of the face.
    Image& you = K::Panel(row, "You", {-kRowSize.x / 2 - 24, 0}, {44, 26}, P::Gold);
    you.sprite = UISprites::Get("UI/Pill");
    K::Label(you.rectTransform(), "YOU", {0, 1}, {44, 22}, 14, P::Ink);
    Image& face = K::Panel(row, "Face", {0, 0}, kRowSize, kRowFace);
    face.raycastTarget = false;

    item->playerRankText = &K::Label(row, "", {kPlaceX, 0}, {58, 40}, 22, P::Paper);
    item->LevelIcon = &K::Icon(row, "Icon/Rank_0_S", {kIconX, 0}, 40);
    Text& name = K::Label(row, "", {kNameX, 0}, {190, 40}, 20, P::Paper, TextAlignment::MiddleLeft);
    name.richText = false;  // a typed name shows as typed
    item->playerNameText = &name;
    Image& skull = K::Icon(row, "Icon/Skull", {kSkullX, 0}, 28);
    item->groupSizeText = &K::Label(row, "", {kSizeX, 0}, {64, 40}, 22, P::Paper);
    // Right-aligned, so numbers of any length end at 184 + 24 = 208, just where the "EX" label
    // begins.
    item->rewardCountText =
        &K::Label(row, "", {kRewardX, 0}, {48, 40}, 22, P::Paper, TextAlignment::MiddleRight);
    K::Label(row, "EX", {kExX, -1}, {30, 30}, 14, P::Silver);

    // Neither toggle lists anything for its off state, so switching one off only hides its marks:
    // the frame and tag of the player's row, or the skull.
    item->isPlayerToggle = &B::TwoLooks(row.gameObject(), {&frame.gameObject(), &you.gameObject()}, {});
    item->isDeadToggle = &B::TwoLooks(name.gameObject(), {&skull.gameObject()}, {});
    // The order counts: plain, gold, silver, bronze, and the grey for the dead last.
    item->rankColor = {P::Paper, P::Gold, P::Silver, kBronze, kDeadText};
    // The reward is not listed, so it keeps its own colour.
    item->needToSetColorText = {item->playerRankText, item->playerNameText, item->groupSizeText};

    AnimationClip enter{std::string(RankboardItem::EnterAnimName)};
    // Slides from 14 + 1200 = 1214 to 14 in 0.3 seconds. The end must stay kRowX, or the row would
    // come to rest away from its place; only x is animated, so y stays as laid out.
    enter.SetEased("", AnimatedProperty::AnchoredPositionX, kRowX + 1200, kRowX, 0.3f, Ease::OutCubic);
    item->enterAnim = &B::Clips(row.gameObject(), {enter});
    return *item;
}

// Builds everything above the rows and hands the board its place text and level badge.
void Header(Transform& root, Rankboard& board) {
    // The title keeps left of the coin label in the top right corner.
    K::Label(root, "Time's up! You finished", {-70, 446}, {300, 34}, 22, P::Silver);
    board.TitleRankText = &K::Label(root, "", {-70, 398}, {240, 64}, 58, P::Gold);
    BuildCoinLabel(root, {172, 446});

    // The level badge, as on the main menu: the rank icon, the bar and the experience in it.
    RectTransform& badge = K::Rect(root, "Level", {0, 300}, {460, 100});
    auto* level = badge.gameObject().AddComponent<RankboardLevel>();
    level->RankImage = &K::Icon(badge, "Icon/Rank_0_M", {-170, 0}, 96);
    Slider& bar = K::Bar(badge, "Bar", {60, -8}, {320, 30}, P::Hex(0x16202F), P::BluishGreen);
    level->EXProgress = &bar;
    // A child of the bar, so the text stays centred on it when the bar is moved.
    level->ProgressText = &K::Label(bar.rectTransform(), "", {0, 1}, {300, 28}, 18, P::Paper);
    K::Label(badge, "Experience", {60, 28}, {320, 26}, 18, P::Silver, TextAlignment::MiddleLeft);
    board.levelUI = level;

    // Has the same x and width as the rows, so the column constants fit both; it stands 36 units
    // above the first row's centre.
    RectTransform& heads = K::Rect(root, "Columns", {kRowX, kRowTop + 36}, {kRowSize.x, 24});
    K::Label(heads, "Place", {kPlaceX, 0}, {58, 22}, 14, P::Silver);
    K::Label(heads, "Crowd", {kNameX, 0}, {190, 22}, 14, P::Silver, TextAlignment::MiddleLeft);
    K::Label(heads, "Size", {kSizeX, 0}, {64, 22}, 14, P::Silver);
    // Shifted by 14 to stand over the number and its "EX" together: they reach from 160 to 237,
    // with the middle near 198.
    K::Label(heads, "Reward", {kRewardX + 14, 0}, {80, 22}, 14, P::Silver);
}

// Builds the coins line and the two buttons. All of them are children of the panel given as
// GainDoubleGO, so switching that object off hides Next as well as x2.
void Footer(Transform& root, Rankboard& board) {
    RectTransform& panel = K::Rect(root, "GainDouble", {0, -378}, {520, 170});
    board.GainDoubleGO = &panel.gameObject();
    K::Label(panel, "Coins for your place", {-40, 46}, {260, 34}, 22, P::Silver, TextAlignment::MiddleRight);
    Image& coin = K::Icon(panel, "Icon/Coin", {114, 46}, 36);
    // The board gets one rect for each way to collect: the coin icon here, and the x2 button
    // further down.
    board.normalCollectRect = &coin.rectTransform();
    board.RewardPointText = &K::Label(panel, "", {178, 46}, {90, 40}, 30, P::Gold, TextAlignment::MiddleLeft);

    // The x2 button pulses while a video is ready and says "No video" when none is.
    RectTransform& holder = K::Rect(panel, "DoubleHolder", {125, -36}, {240, 84});
    AnimationClip pulse{"jellyScale", WrapMode::Loop};
    // The curve starts and ends at 1, so the loop repeats every 0.9 seconds without a jump.
    pulse.SetCurve("", AnimatedProperty::LocalScale,
                   AnimationCurve({{0, 1}, {0.3f, 1.07f}, {0.6f, 0.97f}, {0.9f, 1}}));
    // Both clips scale the holder, and the button with its labels and tags follows as its child.
    // They share one Animation and are told apart by name.
    board.JellyScaleAnim = &B::Clips(holder.gameObject(), {B::ScaleClip("ScaleShow", 0.3f, 1, 0.2f), pulse});
    AnimButton& twice = K::Button(holder, "Double", "", {0, 0}, {230, 80}, P::Orange);
    K::Label(twice.rectTransform(), "x2", {-68, 2}, {70, 50}, 38, P::Paper);
    K::Icon(twice.rectTransform(), "Icon/Coin", {0, 2}, 32);
    board.DoubleRewardPointText =
        &K::Label(twice.rectTransform(), "", {54, 2}, {86, 44}, 30, P::Paper, TextAlignment::MiddleLeft);
    // This tag and "No video" share one spot, and HasADToggle shows one or the other.
    Image& watch = K::Panel(twice.rectTransform(), "Watch", {84, 40}, {92, 26}, P::Blue);
    watch.sprite = UISprites::Get("UI/Pill");
    K::Label(watch.rectTransform(), "Video", {0, 1}, {92, 22}, 15, P::Paper);
    Image& none = K::Panel(twice.rectTransform(), "NoVideo", {84, 40}, {92, 26}, P::Ink);
    none.sprite = UISprites::Get("UI/Pill");
    K::Label(none.rectTransform(), "No video", {0, 1}, {92, 22}, 15, P::Silver);
    board.HasADToggle = &B::TwoLooks(twice.gameObject(), {&watch.gameObject()}, {&none.gameObject()});
    board.DoubleGinBtn = &twice;
    board.doubleCollectRect = &twice.rectTransform();
    // The captured reference is to the component on the root, not to a local, so it stays good
    // after this function returns.
    twice.onClick = [&board] { board.OnDoubleGainClick(); };

    // The buttons mirror each other at -125 and 125; with a width of 230 they leave 20 units
    // between them.
    AnimButton& next = K::Button(panel, "Next", "Next", {-125, -36}, {230, 80}, P::Accept);
    K::Icon(next.rectTransform(), "Icon/ArrowRight", {78, 2}, 30);
    next.onClick = [&board] { board.OnNextButtonClick(); };
    board.NextBtn = &next;
    board.NextBtnGO = &next.gameObject();
}

// The order of the calls is also the drawing order: the backdrop goes in first, and the coin burst
// last so that its coins pass over the rows and buttons.
void BuildRankboard(GameObject& root) {
    B::Backdrop(root, P::Backdrop);
    auto* board = root.AddComponent<Rankboard>();
    Transform& t = root.transform();
    Header(t, *board);
    // Centred with no offset, so the rows' positions can be read as canvas positions.
    RectTransform& rows = K::Rect(t, "Rows", {0, 0}, {540, 960});
    // Pushed from top to bottom, so an item's index in the list matches its row on screen.
    for (int i = 0; i < 10; ++i) board->rankBoardItems.push_back(&Row(rows, i));
    Footer(t, *board);
    BuildCoinBurst(t);
}

}  // namespace

void RegisterRankboardView() { Templates::Register("UI/" + UIInfo::Rankboard.path, BuildRankboard); }

}  // namespace mobtown::content
