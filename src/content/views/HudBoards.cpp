// The HUD's boards and the free key: the kill board slides in from the left, the achievement
// board from the right, each with its model filmed on a stage of its own far from the town; the
// key floats across the screen and, taken, flies into the key strip.
#include <functional>
#include <vector>

#include "content/ui/ModelPreviews.h"
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/HudParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/AchievementEventBoard.h"
#include "game/ui/GameMenu.h"
#include "game/ui/GameMenuRewardKey.h"
#include "game/ui/KillEventBoard.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UIPalette.h"
#include "game/ui/UISkinModel.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content::HudParts {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

// Canvas units beyond either side of the widest window the HUD meets (a landscape canvas is
// about 1710 units wide), where the boards wait out of sight.
constexpr float kOffScreen = 1200;
// Shared by the entering and leaving slides of both boards: 1200 units in 0.3 s.
constexpr float kSlideSeconds = 0.3f;
// Used both for the films the preview builders make and for the sprite size in ModelImage, so the
// two agree.
constexpr int kPreviewPixels = 256;
// The preview stages: far below the town and apart from each other and from other views' stages.
constexpr Vec3 kKillStage{0, -600, 0};
// The two achievement stages stand 60 units apart along x, as they are filmed at the same time.
constexpr Vec3 kAchievementSkinStage{60, -600, 0};
constexpr Vec3 kAchievementBagStage{120, -600, 0};

// Films its stages only while its board is on show.
class PreviewWhileBusy : public Component {
public:
    // While this is unset the board counts as idle, and the cameras stay off.
    std::function<bool()> busy;
    // The stages are built into the scene, not under the board, so their cameras are held weakly
    // and one that is gone is skipped.
    std::vector<WeakRef<Camera>> cameras;
    // The board is asked again on each LateUpdate, so it need not report when it starts or stops.
    void LateUpdate() override { Switch(busy && busy()); }
    // A disabled component polls no more, so a camera that was running has to be stopped here.
    void OnDisable() override { Switch(false); }

private:
    // Calls SetEnabled only when the state differs, so steady frames cost no more than a
    // comparison.
    void Switch(bool on) {
        for (const auto& c : cameras)
            if (Camera* camera = c.Get(); camera && camera->enabled() != on) camera->SetEnabled(on);
    }
};

// Moves x alone, so a board keeps the height it was placed at.
AnimationClip Slide(std::string_view name, float from, float to, Ease ease) {
    AnimationClip clip{std::string(name)};
    clip.SetEased("", AnimatedProperty::AnchoredPositionX, from, to, kSlideSeconds, ease);
    return clip;
}

// Adds a player with no clips and no default. The callers add their own clips and leave the
// starting to whoever keeps the player.
Animation& Clips(GameObject& go) {
    auto* anim = go.AddComponent<Animation>();
    anim->playAutomatically = false;
    return *anim;
}

// The model's disc and the image showing the stage's film.
void ModelImage(RectTransform& parent, RenderTexture* texture, Color disc, Vec2 at) {
    // The disc is built before the model so that the model is drawn over it.
    Image& back = K::Block(parent, "Disc", at, {92, 92}, disc);
    back.sprite = UISprites::Get("UI/Circle");
    back.raycastTarget = false;
    // The model's image is 112 units against the disc's 92 and sits 6 higher, so it reaches 16
    // units past the disc at the top and 4 at the bottom.
    Image& shown = K::Block(parent, "Model", at + Vec2{0, 6}, {112, 112}, Color::White());
    // The film is set directly as the sprite's texture instead of being fetched by name, so the
    // sprite's size has to be given by hand too.
    shown.sprite.texture = texture;
    shown.sprite.size = {float(kPreviewPixels), float(kPreviewPixels)};
    shown.raycastTarget = false;
}

RectTransform& BoardCard(Transform& root, const char* name, float y, float width) {
    // Starts a board to the left of the screen. For a 390-unit card the right edge is then at
    // -1005, still outside the 855 units that half a landscape canvas takes. A wider card or a
    // smaller offset eats into that margin.
    RectTransform& holder = Pin(K::Rect(root, name, {}, {width, 120}), {0.5f, 0.5f}, {-kOffScreen, y});
    Image& card = K::Panel(holder, "Card", {0, 0}, {width, 120}, P::Panel);
    card.raycastTarget = false;
    return holder;
}

// Builds the board, its slides, the filmed model and the stamp, then hands the board to the menu.
// The preview is shared out: its texture to the image, its model to the board, its camera to the
// watcher.
void KillBoard(Transform& root, GameMenu& menu) {
    RectTransform& holder = BoardCard(root, "KillBoard", 120, 390);
    auto* board = holder.gameObject().AddComponent<KillEventBoard>();
    Animation& slide = Clips(holder.gameObject());
    // Entering ends at 0, where leaving begins, and leaving ends where the next entry starts, so
    // the board can be shown again without being reset.
    slide.AddClip(Slide(KillEventBoard::EnterAnimName, -kOffScreen, 0, Ease::OutBack));
    slide.AddClip(Slide(KillEventBoard::ExitAnimName, 0, -kOffScreen, Ease::InQuad));
    // These events tell the board that a slide has finished; the names must be those the clips
    // were added under.
    slide.SetEndEvent(KillEventBoard::EnterAnimName, [board] { board->OnEnterAnimEnd(); });
    slide.SetEndEvent(KillEventBoard::ExitAnimName, [board] { board->OnExitAnimEnd(); });
    board->Anim = &slide;

    const SkinPreview preview = BuildSkinPreview(holder.gameObject().scene(), kKillStage, kPreviewPixels);
    ModelImage(holder, preview.texture, P::Hex(0x2B3A55), {-136, 2});
    board->skinModel = preview.model;
    K::Label(holder, "Knocked out!", {40, 26}, {250, 34}, 24, P::Vermilion);
    Text& name = K::Label(holder, "", {40, -16}, {250, 40}, 24, P::Ink);
    name.richText = false;
    board->KilledNameText = &name;

    Image& stamp = K::Block(holder, "Stamp", {168, 40}, {64, 64}, P::Vermilion);
    stamp.sprite = UISprites::Get("UI/Circle");
    stamp.raycastTarget = false;
    K::Icon(stamp.rectTransform(), "Icon/Skull", {0, 0}, 40);
    // The stamp has its own player, so it can strike independently of the board's slide.
    Animation& thump = Clips(stamp.gameObject());
    AnimationClip hit{std::string(KillEventBoard::KillAnimName)};
    // The 64-unit stamp starts at about 141 units and bounces down to its normal size in a quarter
    // of a second.
    hit.SetEased("", AnimatedProperty::LocalScale, 2.2f, 1, 0.25f, Ease::OutBounce);
    thump.AddClip(std::move(hit));
    board->KillAnim = &thump;

    auto* films = holder.gameObject().AddComponent<PreviewWhileBusy>();
    films->cameras.emplace_back(preview.camera);
    WeakRef<KillEventBoard> watched(board);
    // Once the board is gone the answer is false, so the cameras stop instead of filming for
    // nobody.
    films->busy = [watched] { return watched && !watched->Idle(); };
    menu.killBoard = board;
}

// Works like KillBoard, mirrored to the right, but films two stages and shows either a skin or a
// bag.
void AchievementBoard(Transform& root, GameMenu& menu) {
    RectTransform& holder = BoardCard(root, "AchievementBoard", -20, 400);
    // BoardCard places each board on the left, so this one is moved across to where its entering
    // slide begins.
    holder.SetAnchoredPosition({kOffScreen, -20});
    auto* board = holder.gameObject().AddComponent<AchievementEventBoard>();
    Animation& slide = Clips(holder.gameObject());
    slide.AddClip(Slide(AchievementEventBoard::EnterAnimName, kOffScreen, 0, Ease::OutBack));
    slide.AddClip(Slide(AchievementEventBoard::ExitAnimName, 0, kOffScreen, Ease::InQuad));
    slide.SetEndEvent(AchievementEventBoard::EnterAnimName, [board] { board->OnEnterAnimEnd(); });
    slide.SetEndEvent(AchievementEventBoard::ExitAnimName, [board] { board->OnExitAnimEnd(); });
    board->Anim = &slide;

    Scene& scene = holder.gameObject().scene();
    const SkinPreview skin = BuildSkinPreview(scene, kAchievementSkinStage, kPreviewPixels);
    const BagPreview bag = BuildBagPreview(scene, kAchievementBagStage, kPreviewPixels);
    // Both looks occupy the same spot, since the switch below shows one at a time.
    RectTransform& skinLook = K::Rect(holder, "SkinLook", {-140, 2}, {112, 112});
    ModelImage(skinLook, skin.texture, P::Gold, {0, 0});
    RectTransform& bagLook = K::Rect(holder, "BagLook", {-140, 2}, {112, 112});
    ModelImage(bagLook, bag.texture, P::Gold, {0, 0});
    auto* toggle = holder.gameObject().AddComponent<ToggleActive>();
    toggle->actives.emplace_back(&skinLook.gameObject());
    toggle->deactives.emplace_back(&bagLook.gameObject());
    // On shows the skin and off the bag. Setting it now hides the bag's look before the board
    // makes its first choice.
    toggle->SetIsOn(true);
    board->modelToggle = toggle;
    board->skinModel = skin.model;
    board->bagModel = bag.model;
    K::Icon(holder, "Icon/Trophy", {-40, 30}, 30);
    K::Label(holder, "Achievement!", {50, 30}, {170, 34}, 24, P::GoldDeep);
    Text& content = K::Label(holder, "", {40, -18}, {260, 56}, 19, P::Ink);
    // The text may run over several lines within its 260 units.
    content.wrap = true;
    board->achievementContent = &content;

    auto* films = holder.gameObject().AddComponent<PreviewWhileBusy>();
    // Both cameras follow the same board, so the stage behind the hidden look is filmed too while
    // the board is busy.
    films->cameras.emplace_back(skin.camera);
    films->cameras.emplace_back(bag.camera);
    WeakRef<AchievementEventBoard> watched(board);
    films->busy = [watched] { return watched && !watched->Idle(); };
    menu.achievementBoard = board;
}

// The offer enters from the right, drifts for a few seconds a little above the middle while it
// bobs, and leaves to the left.
AnimationClip KeyCross() {
    AnimationClip clip{GameMenuRewardKey::ShowAnimName};
    // From 1.2 s to 6.8 s the offer moves only 80 units, about 14 a second, which leaves time to
    // tap it. The way in covers 1050 units in 1.2 s.
    clip.SetCurve("", AnimatedProperty::AnchoredPositionX,
                  AnimationCurve({{0, kOffScreen}, {1.2f, 150}, {6.8f, 70}, {8, -kOffScreen}}));
    // Two bobs of 32 units. The last key falls at 8 s, like that of the x curve, and returns to
    // the starting height.
    clip.SetCurve("", AnimatedProperty::AnchoredPositionY,
                  AnimationCurve({{0, 60}, {2, 92}, {4, 60}, {6, 92}, {8, 60}}));
    return clip;
}

void FreeKey(Transform& root, GameMenu& menu) {
    RectTransform& area = K::Fill(root, "GameMenuRewardKey");
    // Kept off until the end of this function, so the component comes on with its references in
    // place.
    area.gameObject().SetActive(false);
    auto* key = area.gameObject().AddComponent<GameMenuRewardKey>();
    // Placed at the first key of KeyCross, so nothing shows before the clip plays.
    RectTransform& offer = K::Rect(area, "Offer", {kOffScreen, 60}, {150, 170});
    Animation& cross = Clips(offer.gameObject());
    cross.AddClip(KeyCross());
    cross.SetEndEvent(GameMenuRewardKey::ShowAnimName, [key] { key->OnAnimEnd(); });
    key->showAnim = &cross;
    Image& glow = K::Block(offer, "Glow", {0, 10}, {130, 130}, P::Hex(0xF5B400, 0.5f));
    glow.sprite = UISprites::Get("UI/Circle");
    glow.raycastTarget = false;
    // A gold key on a blue disc in a gold glow, and its word on a dark pill: clear on any ground.
    AnimButton& take = K::IconButton(offer, "TakeKey", "Icon/Key", {0, 10}, 100, P::Blue);
    // The menu is captured by reference, so it has to outlive the button. The tap goes to the
    // menu, not to the key component.
    take.onClick = [&menu] { menu.OnGainRewardKeyClick(); };
    Image& pill = K::Panel(offer, "Word", {0, -66}, {140, 36}, P::Hex(0x16202F, 0.86f));
    pill.sprite = UISprites::Get("UI/Pill");
    pill.raycastTarget = false;
    K::Label(pill.rectTransform(), "Free key!", {0, 1}, {130, 32}, 24, P::Gold);
    Image& arrow = K::Icon(offer, "Icon/ArrowDown", {0, 84}, 36);
    key->arrowGO = &arrow.gameObject();
    key->goRoot = &offer.gameObject();
    key->startPosRectTrans = &take.rectTransform();
    // The flying key is a child of the whole area, not of the offer, so it neither moves with the
    // offer nor vanishes when that is hidden.
    Image& flying = K::Icon(area, "Icon/Key", {0, 0}, 56);
    key->GainKeyRectTrans = &flying.rectTransform();
    area.gameObject().SetActive(true);
    menu.gameMenuRewardKey = key;
}

}  // namespace

// The build order is the drawing order: the free key lies over both boards.
void Boards(Transform& root, GameMenu& menu) {
    KillBoard(root, menu);
    AchievementBoard(root, menu);
    FreeKey(root, menu);
}

}  // namespace mobtown::content::HudParts
