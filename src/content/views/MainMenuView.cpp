// The main menu's template: the player's level badge and coins along the top, the name and the
// best record under the title, the town and the crowd in the middle, and the buttons at the
// bottom: start (big, pulsing, crossed by a light), start big for a video, settings and skins.
#include <string>

#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/CoinLabel.h"
#include "content/views/MenuTemplates.h"
#include "content/views/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuLevel.h"
#include "game/ui/SkinTip.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"
#include "game/ui/effects/UIFlowLightCtl.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

// A group placed along the top or the bottom edge of the screen: its children are placed from
// the edge's centre, so the layout holds on tall and on wide windows.
RectTransform& Edge(Transform& root, const char* name, float anchorY) {
    RectTransform& edge = K::Rect(root, name, {}, {540, 0});
    edge.SetAnchorMin({0.5f, anchorY});
    edge.SetAnchorMax({0.5f, anchorY});
    edge.SetAnchoredPosition({0, 0});
    return edge;
}

void LevelBadge(Transform& top) {
    Image& badge = K::Panel(top, "LevelBadge", {-128, -72}, {260, 108}, P::Panel);
    RectTransform& rt = badge.rectTransform();
    badge.gameObject().SetActive(false);
    auto* level = badge.gameObject().AddComponent<MainMenuLevel>();
    // The level table's medium icon takes its own size when shown; the template's is the same.
    level->RankImage = &K::Icon(rt, "Icon/Rank_0_M", {-72, 0}, 96);
    K::Label(rt, "Rank", {50, 24}, {130, 30}, 20, P::Ink, TextAlignment::MiddleLeft);
    level->EXProgress = &K::Bar(rt, "EXBar", {52, -4}, {126, 20}, P::PanelEdge, P::BluishGreen);
    level->ProgressText = &K::Label(rt, "0/1", {52, -32}, {126, 26}, 19, P::Ink);
    badge.gameObject().SetActive(true);
}

void NameAndRecord(Transform& root) {
    // On a dark card: the town behind is bright and busy.
    Image& card = K::Panel(root, "Title", {0, 280}, {440, 118}, P::Hex(0x16202F, 0.82f));
    card.raycastTarget = false;
    K::Label(card.rectTransform(), "MOBTOWN", {0, 18}, {420, 72}, 62, P::Paper);
    K::Label(card.rectTransform(), "Steal the town. Grow the crowd.", {0, -34}, {420, 30}, 21, P::Yellow);

    BuildNameField(root, {-78, 186});
    BuildBestRecord(root, {142, 186});
}

// The start button pulses ("jellyScale" on its holder) and a light sweeps across it.
AnimButton& StartButton(Transform& bottom, MainMenu& menu) {
    RectTransform& pulse = K::Rect(bottom, "StartPulse", {0, 200}, {360, 112});
    AnimationClip jelly{"jellyScale", WrapMode::Loop};
    jelly.SetCurve("", AnimatedProperty::LocalScale,
                   AnimationCurve({{0, 1}, {0.35f, 1.05f}, {0.7f, 1}, {1.6f, 1}}));
    auto* anim = pulse.gameObject().AddComponent<Animation>();
    anim->AddClip(jelly);
    anim->SetClip("jellyScale");
    menu.jellyAnim = anim;

    AnimButton& start = K::Button(pulse, "Start", "START", {0, 0}, {360, 112}, P::Accept);
    // The light is the button face's own look (the device's flow-light shader).
    auto* flow = start.gameObject().AddComponent<UIFlowLightCtl>();
    flow->tintCol = Color{1, 0.95f, 0.6f, 0.55f};
    flow->speed = 1.2f;
    flow->width = 1.4f;
    return start;
}

void Buttons(Transform& bottom, MainMenu& menu) {
    AnimButton& start = StartButton(bottom, menu);
    start.onClick = [&menu] { menu.OnStartButtonClick(); };
    menu.StartButton = &start;

    AnimButton& big = K::Button(bottom, "StartBig", "Start big  +10", {0, 330}, {320, 76}, P::Orange);
    K::Icon(big.rectTransform(), "Icon/Gift", {-128, 2}, 40);
    big.onClick = [&menu] { menu.OnStartBigButtonClick(); };
    menu.StartBigButton = &big;
    menu.StartBigGO = &big.gameObject();

    // The skin menu comes later: until its template exists the settings button stands alone.
    const bool skins = Templates::Contains("UI/" + UIInfo::SkinMenu.path);
    AnimButton& settings =
        K::Button(bottom, "Settings", "Settings", {skins ? -118.0f : 0.0f, 70}, {216, 72}, P::Blue);
    K::Icon(settings.rectTransform(), "Icon/Settings", {-78, 2}, 36);
    settings.onClick = [&menu] { menu.OnSettingButtonClick(); };
    menu.SettingButton = &settings;

    AnimButton& skin = K::Button(bottom, "Skins", "Skins", {118, 70}, {216, 72}, P::ReddishPurple);
    skin.onClick = [&menu] { menu.OnSkinButtonClick(); };
    menu.SkinButton = &skin;
    // The tip: a bright dot with "!" on the button's corner.
    Image& dot = K::Block(skin.rectTransform(), "Tip", {96, 30}, {34, 34}, P::Vermilion);
    dot.sprite = UISprites::Get("UI/Circle");
    dot.raycastTarget = false;
    K::Label(dot.rectTransform(), "!", {0, 1}, {34, 34}, 24, P::Paper);
    auto* tip = skin.gameObject().AddComponent<SkinTip>();
    tip->root = &dot.gameObject();
    menu.skinTip = tip;
    skin.gameObject().SetActive(skins);
}

void BuildMainMenu(GameObject& root) {
    Transform& t = root.transform();
    auto* menu = root.AddComponent<MainMenu>();
    RectTransform& top = Edge(t, "Top", 1);
    LevelBadge(top);
    BuildCoinLabel(top, {150, -72});
    RectTransform& middle = K::Rect(t, "Middle", {}, {540, 0});
    NameAndRecord(middle);
    RectTransform& bottom = Edge(t, "Bottom", 0);
    Buttons(bottom, *menu);
    // What the skin menu covers: the title and name, and the buttons.
    menu->reactionGOs = {&middle.gameObject(), &bottom.gameObject()};
}

}  // namespace

void RegisterMainMenuView() { Templates::Register("UI/" + UIInfo::MainMenu.path, BuildMainMenu); }

}  // namespace mobtown::content
