// The coin items: a flying coin ("UI/Item/GamePointItem") and the flash a coin label plays as
// one lands ("UI/Item/Flashing"). The reward menu registers itself beside them.
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/RewardMenuView.h"
#include "content/views/Views.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/PointItemAnim.h"
#include "game/ui/PointUIFlashing.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

namespace {

// Used for both the coin's root and its icon, so the two always match in size.
constexpr float kCoinSize = 44;
constexpr float kFlashSize = 72;
constexpr float kFlashSeconds = 0.35f;
constexpr const char* kFlashClip = "Flash";

void SizeRoot(GameObject& root, float size) {
    // A root without a RectTransform is left as it is.
    if (RectTransform* rt = RectTransform::Of(root)) rt->SetSizeDelta({size, size});
}

void BuildCoin(GameObject& root) {
    SizeRoot(root, kCoinSize);
    auto* coin = root.AddComponent<PointItemAnim>();
    coin->SeedImg = &K::Icon(root.transform(), "Icon/Coin", {}, kCoinSize);
}

// A ring of light that widens and fades over the label's coin icon.
void BuildFlash(GameObject& root) {
    SizeRoot(root, kFlashSize);
    // The starting alpha of 0.9 equals the first value of the fade below, so the ring does not
    // jump when the clip begins.
    Image& ring = K::Block(root.transform(), "Ring", {}, {kFlashSize, kFlashSize}, P::Hex(0xFFF4C2, 0.9f));
    ring.sprite = UISprites::Get("UI/Circle");
    ring.raycastTarget = false;
    auto* flash = root.AddComponent<PointUIFlashing>();
    auto* anim = root.AddComponent<Animation>();
    Image* face = &ring;
    AnimationClip clip{kFlashClip};
    // The 72-unit ring grows from 36 to about 101 units across. The path is the ring's object
    // name, so renaming the block means changing it here too.
    clip.SetEased("Ring", AnimatedProperty::LocalScale, 0.5f, 1.4f, kFlashSeconds, Ease::OutQuad);
    // Alpha has no animated property here, so a callback writes it. It runs for the same 0.35 s as
    // the widening, so both end together.
    clip.SetEased(0.9f, 0, kFlashSeconds, Ease::InQuad, [face](float a) { face->color.a = a; });
    anim->AddClip(std::move(clip));
    anim->SetClip(kFlashClip);
    // The flash component learns from this event that the clip has played through.
    anim->SetEndEvent(kFlashClip, [flash] { flash->OnAnimEnd(); });
}

}  // namespace

void RegisterCoinViews() {
    // Both templates are registered under paths declared by the game classes, so a path changed
    // there carries over to here.
    Templates::Register(std::string(GamePointGainAnim::GamePointItemPath), BuildCoin);
    Templates::Register(std::string(GamePointUI::FlashingPath), BuildFlash);
    RegisterRewardMenuView();
}

}  // namespace mobtown::content
