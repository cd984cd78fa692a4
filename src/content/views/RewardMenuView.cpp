// The lucky round's gift box ("UI/View/RewardMenu"): a wrapped box that wobbles open, the coins
// or the skin inside, the gift button with its video note, "Claim" and "No thanks".
#include "content/views/RewardMenuView.h"

#include "content/ui/ModelPreviews.h"
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/CoinLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/screens/RewardMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/UISkinModel.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

namespace {

// The skin preview's stage, far from the town and from the other views' stages.
constexpr Vec3 kSkinStage{-3000, 0, 3000};
// Serves as both the size passed to BuildSkinPreview and the sprite's size in SkinReveal, so the
// two stay equal when it changes.
constexpr int kPreviewPixels = 256;
// Shared by the glow, the box, the coins and the skin, so the prize appears where the box stood.
constexpr Vec2 kShowAt{0, 70};

// Keeps the skin preview's stage (a world object outside the UI) on only while the reveal shows.
class PreviewStageSwitch : public Component {
public:
    // Weak because this component does not own the stage: once the stage is destroyed, Get() gives
    // null and both hooks do nothing.
    WeakRef<GameObject> stage;
    void OnEnable() override {
        if (GameObject* s = stage.Get()) s->SetActive(true);
    }
    void OnDisable() override {
        if (GameObject* s = stage.Get()) s->SetActive(false);
    }
};

// Grows from nothing to full size. OutBack overshoots, so the scale passes 1 shortly before it
// settles there.
AnimationClip Pop(std::string_view name, float seconds) {
    AnimationClip clip{std::string(name)};
    clip.SetEased("", AnimatedProperty::LocalScale, 0, 1, seconds, Ease::OutBack);
    return clip;
}

// The box shakes, squeezes and swells before it bursts open.
AnimationClip OpenClip() {
    // The name must be the one Box passes to SetEndEvent, or the end of this clip would not reach
    // OnBoxOpened.
    AnimationClip clip{std::string(RewardMenu::OpenClip)};
    // Keys are time in seconds and scale. The scale swings around 1 (1.08, 0.94, 1.1, 0.9), then
    // climbs to 1.35 at 0.9 s. It ends there and not at 1, so the box is still swollen when the
    // end event comes.
    clip.SetCurve(
        "", AnimatedProperty::LocalScale,
        AnimationCurve({{0, 1}, {0.15f, 1.08f}, {0.3f, 0.94f}, {0.45f, 1.1f}, {0.6f, 0.9f}, {0.9f, 1.35f}}));
    return clip;
}

// The line under the title: the box waiting, then what it held.
struct HeaderLines {
    GameObject* waiting;
    GameObject* opened;
};

// Both lines under the title take the same place, so only one may be active at a time. Their
// objects are returned for Buttons to put on opposite sides of the BoxIsOpen toggle.
HeaderLines Header(Transform& root) {
    K::Label(root, "Lucky round!", {0, 360}, {500, 60}, 46, P::Yellow);
    Text& waiting = K::Label(root, "You survived. A gift box is waiting.", {0, 306}, {500, 34}, 22, P::Paper);
    Text& opened = K::Label(root, "Here is your gift!", {0, 306}, {500, 34}, 22, P::Paper);
    return {&waiting.gameObject(), &opened.gameObject()};
}

void Box(Transform& root, RewardMenu& view) {
    Image& glow = K::Block(root, "Glow", kShowAt, {330, 330}, P::Hex(0xFFF4C2, 0.18f));
    glow.sprite = UISprites::Get("UI/Circle");
    // Purely decoration: it must not catch pointer events, though it is larger than the box.
    glow.raycastTarget = false;

    RectTransform& box = K::Rect(root, "Box", kShowAt, {240, 240});
    K::Icon(box, "Icon/Gift", {}, 220);
    auto* anim = box.gameObject().AddComponent<Animation>();
    anim->AddClip(OpenClip());
    // The clip waits until it is played by name. Started on its own, it would open the box before
    // the player chose to.
    anim->playAutomatically = false;
    RewardMenu* menu = &view;
    // The end event is what carries the menu from the wobble to the reveal. The lambda keeps a raw
    // pointer, so the view must live as long as this Animation; both belong to the same menu root.
    anim->SetEndEvent(RewardMenu::OpenClip, [menu] { menu->OnBoxOpened(); });
    view.boxAnim = anim;
    view.BoxGO = &box.gameObject();
}

void CoinReveal(Transform& root, RewardMenu& view) {
    RectTransform& coins = K::Rect(root, "CoinReward", kShowAt, {300, 320});
    Image& coin = K::Icon(coins, "Icon/Coin", {0, 30}, 170);
    // "+0" only holds the place: the label is handed to the view as rewardPointText.
    Text& amount = K::Label(coins, "+0", {0, -110}, {300, 70}, 58, P::Gold);
    amount.richText = false;
    auto* anim = coins.gameObject().AddComponent<Animation>();
    anim->AddClip(Pop(RewardMenu::CoinShowClip, 0.35f));
    anim->playAutomatically = false;
    view.coinAnim = anim;
    view.CoinGO = &coins.gameObject();
    view.rewardPointText = &amount;
    // The coin icon's own rectangle, not that of the whole group, which also spans the amount
    // below it.
    view.collectRect = &coin.rectTransform();
}

void SkinReveal(Transform& root, RewardMenu& view) {
    RectTransform& skin = K::Rect(root, "SkinReward", kShowAt, {300, 340});
    Image& disc = K::Block(skin, "Disc", {0, 20}, {230, 230}, P::Hex(0x1E2A40));
    disc.sprite = UISprites::Get("UI/Circle");
    // The model stands in the scene as a world object and reaches the UI only through the texture,
    // which the "Preview" image shows.
    const SkinPreview preview = BuildSkinPreview(root.gameObject().scene(), kSkinStage, kPreviewPixels);
    Image& shown = K::Block(skin, "Preview", {0, 30}, {270, 270}, Color::White());
    shown.sprite.texture = preview.texture;
    shown.sprite.size = {float(kPreviewPixels), float(kPreviewPixels)};
    shown.raycastTarget = false;
    K::Label(skin, "New skin! You wear it now.", {0, -140}, {320, 40}, 26, P::Yellow);
    auto* anim = skin.gameObject().AddComponent<Animation>();
    anim->AddClip(Pop(RewardMenu::SkinShowClip, 0.4f));
    anim->playAutomatically = false;
    // The preview may come without a model. Then there is no stage to switch, and rewardSkinModel
    // below is null.
    if (preview.model) {
        auto* stageSwitch = skin.gameObject().AddComponent<PreviewStageSwitch>();
        // The model's parent is the stage, so the switch turns off everything on it and not just
        // the model.
        stageSwitch->stage = preview.model->gameObject().parentObject();
    }
    view.skinShowAnim = anim;
    view.SkinGO = &skin.gameObject();
    view.rewardSkinModel = preview.model;
}

// An icon on a white disc at a button's left end: the tick, cross or gift that tells the
// button's kind by shape as well as by colour.
// The button's label moves over to leave the badge room.
void Badge(AnimButton& button, std::string_view icon, float x) {
    // x counts from the button's centre. For the 380 wide gift button the left edge is at -190,
    // and a badge at -150 covers -173 to -127.
    RectTransform& face = button.rectTransform();
    // Runs before the disc is added, since it moves each child it finds and would shift the badge
    // too. For the same reason, call Badge once per button.
    for (int i = 0; i < face.childCount(); ++i)
        if (auto* label = RectTransform::Of(face.GetChild(i)->gameObject()))
            label->SetAnchoredPosition(label->anchoredPosition() + Vec2{24, 0});
    Image& disc = K::Block(button.rectTransform(), "Badge", {x, 2}, {46, 46}, P::Paper);
    disc.sprite = UISprites::Get("UI/Circle");
    // Lets a press on the badge fall through to the button beneath it.
    disc.raycastTarget = false;
    K::Icon(disc.rectTransform(), icon, {}, 32);
}

void Buttons(Transform& root, RewardMenu& view, const HeaderLines& header) {
    RewardMenu* menu = &view;
    // The gift button pulses inside a holder, since the button's own clips press it in.
    RectTransform& gift = K::Rect(root, "Gift", {0, -230}, {400, 150});
    AnimButton& open = K::Button(gift, "GainGift", "Open the gift", {0, 20}, {380, 96}, P::Accept);
    Badge(open, "Icon/Gift", -150);
    open.onClick = [menu] { menu->OnFreeGiftClick(); };
    // This line and the next share one place; the HasAD toggle below shows one or the other.
    Text& watch = K::Label(gift, "Watch a short video to open it", {0, -52}, {340, 30}, 20, P::Paper);
    Text& noVideo = K::Label(gift, "No video right now", {0, -52}, {340, 30}, 20, P::Silver);
    auto* pulse = gift.gameObject().AddComponent<Animation>();
    AnimationClip jelly{std::string(RewardMenu::JellyScaleClip), WrapMode::Loop};
    // Starts and ends at 1, so the loop repeats every 0.8 s without a jump.
    jelly.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve({{0, 1}, {0.4f, 1.06f}, {0.8f, 1}}));
    pulse->AddClip(std::move(jelly));
    pulse->playAutomatically = false;

    AnimButton& claim = K::Button(root, "Claim", "Claim", {0, -210}, {320, 96}, P::Accept);
    Badge(claim, "Icon/Tick", -110);
    claim.onClick = [menu] { menu->OnCliamClick(); };
    AnimButton& skip = K::Button(root, "NoThanks", "No thanks", {0, -360}, {280, 72}, P::Decline);
    Badge(skip, "Icon/Cross", -104);
    skip.onClick = [menu] { menu->OnNoThanksClick(); };

    // An empty, zero-sized object carries each toggle. It is in neither of the toggle's lists, so
    // switching never turns off the toggle itself.
    auto* hasVideo = K::Rect(root, "HasAD", {}, {0, 0}).gameObject().AddComponent<ToggleActive>();
    hasVideo->actives = {&watch.gameObject()};
    hasVideo->deactives = {&noVideo.gameObject()};
    auto* isOpen = K::Rect(root, "BoxIsOpen", {}, {0, 0}).gameObject().AddComponent<ToggleActive>();
    isOpen->actives = {&claim.gameObject(), header.opened};
    // Listing the holder takes away the button, its badge and both video lines together. "No
    // thanks" is in neither list, so this toggle leaves it as it is.
    isOpen->deactives = {&gift.gameObject(), header.waiting};

    view.GainGiftButton = &open;
    view.ClaimButton = &claim;
    view.NoThanksButton = &skip;
    view.JellyScaleAnim = pulse;
    view.HasADToggle = hasVideo;
    view.BoxIsOpen = isOpen;
}

// The view is added before the parts, because the helpers fill in its fields. Header must come
// before Buttons, which needs its two lines. The backdrop goes first and the coin burst last, from
// back to front.
void BuildRewardMenu(GameObject& root) {
    Transform& t = root.transform();
    K::Fill(t, "Backdrop").gameObject().AddComponent<Image>()->color = P::Backdrop;
    auto* view = root.AddComponent<RewardMenu>();
    const HeaderLines header = Header(t);
    view->gamePoint = &BuildCoinLabel(t, {160, 440});
    Box(t, *view);
    CoinReveal(t, *view);
    SkinReveal(t, *view);
    Buttons(t, *view, header);
    view->pointGainAnim = &BuildCoinBurst(t);
}

}  // namespace

// Only hands over the builder; no menu is built here. Taking the path from UIInfo keeps the
// registered name in step with it.
void RegisterRewardMenuView() { Templates::Register("UI/" + UIInfo::RewardMenu.path, BuildRewardMenu); }

}  // namespace mobtown::content
