// The two pop-ups the main menu shows after a round: the level-up ("View/UpgradePop") and an
// achievement's reward ("View/RewardPop", the skin or bag on its stage, to wear at once).
#include "content/ui/ModelPreviews.h"
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/MenuTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/RankUpgradePop.h"
#include "game/ui/RewardSkinPop.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/UISkinModel.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

// Where the reward pop-up films its skin and bag, far from the town and from other stages.
constexpr Vec3 kRewardSkinStage{3000, 0, 0};
// 200 units along x from the skin's stage, so that neither model stands in the other's picture.
constexpr Vec3 kRewardBagStage{3200, 0, 0};

// Builds the level-up pop-up: the widgets are laid out on the body, and the component on the root
// gets pointers to those it has to fill in or control.
void BuildUpgradePop(GameObject& root) {
    RectTransform& body = K::PopBody(root, {420, 500});
    auto* pop = root.AddComponent<RankUpgradePop>();
    K::Label(body, "Level up!", {0, 196}, {360, 56}, 40, P::GoldDeep);
    Image& glow = K::Block(body, "Glow", {0, 40}, {220, 220}, P::Hex(0xFFE9A8));
    glow.sprite = UISprites::Get("UI/Circle");
    // The glow is only decoration, so it stays out of pointer hits.
    glow.raycastTarget = false;
    // The level table's large icon takes its own size when shown; the template's is the same.
    pop->RankIcon = &K::Icon(body, "Icon/Rank_0_L", {0, 40}, 160);
    // Empty in the template, since the text depends on the level reached; wrapping lets a longer
    // line break within the 380 units.
    Text& info = K::Label(body, "", {0, -118}, {380, 84}, 28, P::Ink);
    info.wrap = true;
    pop->RankInfoText = &info;
    AnimButton& ok = K::Button(body, "Ok", "Great!", {0, -206}, {240, 70}, P::Accept);
    // The lambda copies the pointer, not a reference to the local variable, so it still works
    // after this function has returned.
    ok.onClick = [pop] { pop->OnCloseButtonClick(); };
    pop->OkButton = &ok;
}

// Builds one pop-up that serves both kinds of reward. The skin look and the bag look lie on the
// same spot, and a toggle decides which of them is seen.
void BuildRewardPop(GameObject& root) {
    RectTransform& body = K::PopBody(root, {440, 560});
    auto* pop = root.AddComponent<RewardSkinPop>();
    K::Label(body, "Reward!", {0, 230}, {360, 56}, 40, P::GoldDeep);
    Text& text = K::Label(body, "", {0, 178}, {390, 56}, 22, P::Ink);
    text.wrap = true;
    pop->achievementText = &text;

    Scene& scene = root.scene();
    // Both previews are built whichever reward will be shown, because the template is made before
    // the reward is known to it.
    const SkinPreview skin = BuildSkinPreview(scene, kRewardSkinStage, 256);
    const BagPreview bag = BuildBagPreview(scene, kRewardBagStage, 256);
    Image& disc = K::Block(body, "Stage", {0, 20}, {230, 230}, P::Hex(0xDCEBF7));
    disc.sprite = UISprites::Get("UI/Circle");
    disc.raycastTarget = false;
    // Makes one look and returns its holder, so that picture and caption are switched together. It
    // captures locals by reference and must not outlive this function.
    auto shown = [&](const char* name, RenderTexture* texture, const char* label) -> GameObject& {
        RectTransform& look = K::Rect(body, name, {0, 0}, {440, 300});
        Image& picture = K::Block(look, "Preview", {0, 24}, {250, 250}, Color::White());
        // The picture comes straight from the preview's render texture instead of a named sprite.
        // Its size must match the 256 passed to the preview builders above; the block then draws
        // it at 250 x 250.
        picture.sprite.texture = texture;
        picture.sprite.size = {256, 256};
        picture.raycastTarget = false;
        K::Label(look, label, {0, -116}, {300, 36}, 24, P::Blue);
        return look.gameObject();
    };
    GameObject& skinLook = shown("SkinLook", skin.texture, "New skin");
    GameObject& bagLook = shown("BagLook", bag.texture, "New bag");
    auto* toggle = root.AddComponent<ToggleActive>();
    toggle->actives = {&skinLook};
    toggle->deactives = {&bagLook};
    // Set after both lists are filled, so the switch reaches both looks: the pop-up starts with
    // the skin shown and the bag hidden.
    toggle->SetIsOn(true);
    pop->rewardToggle = toggle;
    pop->skinModel = skin.model;
    pop->bagModel = bag.model;

    AnimButton& use = K::Button(body, "Use", "Wear it", {-100, -220}, {180, 70}, P::Accept);
    use.onClick = [pop] { pop->OnUseButtonClick(); };
    pop->UseButton = &use;
    AnimButton& later = K::Button(body, "Later", "Later", {100, -220}, {180, 70}, P::Neutral);
    later.onClick = [pop] { pop->OnCloseButtonClick(); };
}

}  // namespace

// Each key is "UI/" plus the path held in UIInfo, so changing a path there moves the template's
// key with it.
void RegisterMenuRewardPops() {
    Templates::Register("UI/" + UIInfo::UpgradePop.path, BuildUpgradePop);
    Templates::Register("UI/" + UIInfo::RewardPop.path, BuildRewardPop);
}

}  // namespace mobtown::content
