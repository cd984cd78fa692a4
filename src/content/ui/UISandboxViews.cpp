// The sandbox's view templates: the gallery on the base layer, and a settings pop-up, a top bar,
// a quit dialog and a toast on the four layers above it.
#include "content/ui/UISandboxViews.h"

#include <fmt/format.h>

#include <cmath>

#include "content/ui/ModelPreviews.h"
#include "content/ui/UISandbox.h"
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/LevelData.h"
#include "game/data/SkinSetting.h"
#include "game/foundation/ExtensionRectangle.h"
#include "game/ui/PanelAnimTrigger.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPalette.h"
#include "game/ui/UISkinModel.h"
#include "game/ui/effects/AnimButton.h"
#include "game/ui/effects/FillMask.h"
#include "game/ui/effects/FingerGuide.h"
#include "game/ui/effects/FlowLightAnim.h"
#include "game/ui/effects/GradientGraphic.h"
#include "game/ui/effects/UIFlowLightCtl.h"
#include "game/ui/effects/WaveImage.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

// Runs the two live parts of the gallery. The sine swings the fill between 0 and 1, one full swing
// in about 4.2 seconds (2π / 1.5). The status line is rebuilt each frame from the pager and the
// play count, so no handler has to refresh it. curPage counts from 0, hence the + 1, and without a
// pager the line reads page 0.
void GalleryView::Update() {
    if (FillMask* f = fill.Get()) f->SetValue(0.5f + 0.5f * std::sin(float(Time::time()) * 1.5f));
    if (Text* t = status.Get()) {
        const int page = pages ? pages->curPage + 1 : 0;
        t->text = fmt::format("Page {0} of 3   Plays {1}", page, plays);
    }
}

namespace {

// Makes one gradient bar of the given component type. G needs a sampleCount member. The bar comes
// back without colours, because their field names differ between the types and the caller has to
// set them.
template <typename G>
G* Strip(Transform& root, const char* name, Vec2 at) {
    G* g = K::Rect(root, name, at, {230, 26}).gameObject().AddComponent<G>();
    g->sampleCount = 12;
    return g;
}

void Header(Transform& root, GalleryView& view) {
    K::Label(root, "UI gallery", {0, 440}, {500, 50}, 34, P::Paper);
    // The name field and the best record, as the main menu shows them.
    BuildNameField(root, {-110, 382});
    BuildBestRecord(root, {150, 382});
    // Made empty; GalleryView::Update writes its text.
    view.status = &K::Label(root, "", {0, 336}, {500, 30}, 18, P::Yellow);
}

// Lays out the named icons ten to a row, 50 apart across and 52 down. The twelfth one shown has n
// = 11, so row 1 and column 1, and lands at {-175, 210}.
void Icons(Transform& root) {
    K::Label(root, "Icons", {-190, 300}, {140, 24}, 18, P::Silver, TextAlignment::MiddleLeft);
    int n = 0;
    for (const std::string& name : UISprites::IconNames()) {
        // Rank badges have a section of their own. They are skipped before n is raised, so they
        // leave no holes in the grid.
        if (name.rfind("Icon/Rank_", 0) == 0) continue;
        const int row = n / 10, col = n % 10;
        Image& cell =
            K::Panel(root, "Cell", {-225 + 50.0f * float(col), 262 - 52.0f * float(row)}, {46, 46}, P::Panel);
        K::Icon(cell.rectTransform(), name, {0, 0}, 36);
        ++n;
    }
}

// Two or more rows of five badges, each with its title underneath. Rank index 7 falls in row 1,
// column 2, at {0, 52}.
void Ranks(Transform& root) {
    K::Label(root, "Ranks", {-190, 180}, {140, 24}, 18, P::Silver, TextAlignment::MiddleLeft);
    const LevelData* levels = DataManager::LevelData();
    for (int r = 0; r < UISprites::kRankCount; ++r) {
        const int row = r / 5, column = r % 5;
        const Vec2 at{-216 + 108.0f * float(column), 136 - 84.0f * float(row)};
        K::Icon(root, fmt::format("Icon/Rank_{0}_M", r), at, 56);
        // The rank's title: the first level of each band of three.
        std::string title = fmt::format("Rank {0}", r + 1);
        // Rank index 2 reads level entry 6. When the level data is missing or too short, the
        // caption stays at the plain number, here "Rank 3".
        if (levels && size_t(r) * 3 < levels->LevelInfos.size()) {
            title = levels->LevelInfos[size_t(r) * 3].Title;
            // Drops the last word, which leaves the part before the final space. A title of one
            // word is kept whole.
            if (const size_t space = title.rfind(' '); space != std::string::npos) title.resize(space);
        }
        K::Label(root, title, at + Vec2{0, -37}, {106, 20}, 15, P::Paper);
    }
}

// Makes the three main buttons and stores each in the view, where the script looks them up to find
// the places to tap.
void Buttons(Transform& root, GalleryView& view) {
    AnimButton& play = K::Button(root, "Play", "Play", {-172, -40}, {160, 60}, P::Accept);
    // Holds the view by reference. That works because the view is a component of the root these
    // buttons hang under.
    play.onClick = [&view] { ++view.plays; };
    view.play = &play;
    AnimButton& locked = K::Button(root, "Locked", "Locked", {0, -40}, {160, 60}, P::Orange);
    // Turned off for input but still drawn, so the gallery shows how a disabled button looks. It
    // gets no onClick.
    locked.SetInteractable(false);
    K::Icon(locked.rectTransform(), "Icon/Lock", {-62, 2}, 28);
    view.locked = &locked;
    AnimButton& settings = K::Button(root, "Settings", "Settings", {172, -40}, {160, 60}, P::Blue);
    settings.onClick = [] {
        // The manager is looked up at the time of the click, not captured while the template is
        // being built.
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(SandboxViews::Settings);
    };
    view.settings = &settings;
}

// Three pages side by side in a masked viewport: a skin, a bag, another skin.
void Pages(Transform& root, GalleryView& view) {
    RectTransform& list = K::Rect(root, "Pages", {0, -150}, {340, 150});
    // Switched off while it is put together, so the scroll and pager components do not wake before
    // their content and buttons are set. It is switched on again once they are.
    list.gameObject().SetActive(false);
    list.gameObject().AddComponent<Image>()->color = P::Hex(0x1E2A40);
    list.gameObject().AddComponent<Mask>();
    // Three pages of 340 make the width of 1020. Anchors and pivot go to the top left corner, so
    // anchored position {0, 0} lines up the strip's left edge with the viewport's and page 0 shows
    // first.
    RectTransform& strip = K::Rect(list, "Strip", {0, 0}, {1020, 150});
    strip.SetAnchorMin({0, 1});
    strip.SetAnchorMax({0, 1});
    strip.SetPivot({0, 1});
    strip.SetAnchoredPosition({0, 0});
    const SkinSetting* skins = DataManager::SkinData();
    const BagSetting* bags = DataManager::BagData();
    // One skin model and one bag model, switched by id as the pages turn.
    Scene& scene = root.gameObject().scene();
    // Each stage has one model and one texture. Both skin cards therefore show the same picture,
    // and turning to the third page changes the skin seen on the first card too. The stages stand
    // 1000 apart, far beyond the preview cameras' reach of 20.
    const SkinPreview skinPreview = BuildSkinPreview(scene, {1000, 0, 0}, 256);
    const BagPreview bagPreview = BuildBagPreview(scene, {2000, 0, 0}, 256);
    struct Page {
        const char* kind;
        int id;
    } pages[] = {{"Skin", 10}, {"Bag", 10}, {"Skin", 21}};
    for (int i = 0; i < 3; ++i) {
        const Page& page = pages[i];
        // Card positions count from the strip's centre, 510 from its left edge: the three cards
        // come out at x -340, 0 and 340.
        RectTransform& card = K::Rect(strip, "Page", {170 + 340.0f * float(i) - 510, 0}, {340, 150});
        const bool skin = std::string_view(page.kind) == "Skin";
        std::string name = fmt::format("{0} {1}", page.kind, page.id);
        // Defaults for missing catalogue data: a name such as "Skin 10" and one of the palette's
        // distinct colours. Skins replace both when their data is there; bags replace only the
        // name.
        Color tint = P::Distinct[size_t(i)];
        if (skin && skins) {
            if (const SkinItem* item = skins->GetSkinItem(page.id)) name = item->SkinName;
            tint = skins->GetRepresentColor(page.id);
        } else if (!skin && bags) {
            if (const BagItem* item = bags->GetBagItem(page.id)) name = item->BagName;
        }
        // The model itself, filmed on its stage: a disc of the look behind it.
        Image& disc = K::Block(card, "Disc", {-80, -4}, {120, 120}, Color::Lerp(tint, P::Backdrop, 0.55f));
        disc.sprite = UISprites::Get("UI/Circle");
        Image& shown = K::Block(card, "Preview", {-80, 4}, {140, 140}, Color::White());
        shown.sprite.texture = skin ? skinPreview.texture : bagPreview.texture;
        // Must match the 256 pixels asked for when the stages were built above.
        shown.sprite.size = {256, 256};
        // Keeps the picture from catching pointer events, so it does not take a drag meant for the
        // page list.
        shown.raycastTarget = false;
        K::Label(card, page.kind, {70, 26}, {160, 30}, 18, P::Silver);
        K::Label(card, name, {72, -14}, {180, 56}, 20, P::Paper).wrap = true;
    }
    auto* scroll = list.gameObject().AddComponent<ScrollRect>();
    scroll->content = &strip;
    // Sideways only, and clamped so that the strip cannot be pulled past its first or last page.
    scroll->vertical = false;
    scroll->movementType = MovementType::Clamped;
    auto* pager = list.gameObject().AddComponent<ScrollPage>();
    pager->LeftButton = &K::IconButton(root, "PageLeft", "Icon/ArrowLeft", {-208, -150}, 52, P::Panel);
    pager->RightButton = &K::IconButton(root, "PageRight", "Icon/ArrowRight", {208, -150}, 52, P::Panel);
    list.gameObject().SetActive(true);
    // The models live on stages of their own, not under this view, so either can go before the
    // other. The handler holds weak references and does nothing for a model that is gone.
    WeakRef<UISkinModel> skinModel(skinPreview.model);
    WeakRef<UIBagModel> bagModel(bagPreview.model);
    // The page table is a local array, so it is copied into the handler, which runs long after
    // this function has returned. The page number indexes it directly and must be 0, 1 or 2.
    pager->OnPageChange.push_back([skinModel, bagModel, pages](int page) {
        const Page& p = pages[page];
        if (std::string_view(p.kind) == "Skin") {
            if (skinModel) skinModel->PlayAnim(p.id);
        } else if (bagModel) {
            bagModel->ShowBag(p.id);
        }
    });
    // The first page is a skin, so its page change never sets the bag. Showing bag 10 now means
    // the second card already has its picture when it is dragged into view.
    if (bagPreview.model) bagPreview.model->ShowBag(10);
    // Comes after the handler is added, so that the handler is in place for the first page as
    // well.
    pager->ChangePage(0, false);
    view.pages = pager;
}

// Shows the drawn graphics: three kinds of gradient strip, a wave in a jar and a bar. Of these,
// only the bar's fill is kept in the view, for Update to drive.
void Graphics(Transform& root, GalleryView& view) {
    auto* single = Strip<GradientStripSingle>(root, "Single", {-130, -262});
    single->LeftColor = P::SkyBlue;
    single->RightColor = P::Blue;
    auto* symmetric = Strip<GradientStrip>(root, "Symmetric", {-130, -298});
    symmetric->EdgeColor = P::Orange;
    symmetric->CenterColor = P::Yellow;
    auto* tilted = Strip<GradientStripTilt>(root, "Tilted", {-130, -338});
    tilted->EdgeColor = P::ReddishPurple;
    tilted->CenterColor = P::Paper;
    tilted->angle = 6;

    // The wave fills a jar as the bar beside it fills.
    Image& jar = K::Panel(root, "Jar", {140, -300}, {100, 110}, P::Hex(0x1E2A40));
    auto* wave =
        K::Rect(jar.rectTransform(), "Wave", {0, -10}, {84, 70}).gameObject().AddComponent<WaveImage>();
    wave->sampleCount = 30;
    wave->LeftColor = P::BluishGreen;
    wave->RightColor = P::SkyBlue;
    wave->amplitude = 4;
    wave->speed = 4;
    wave->waveCount = 2;
    RectTransform& bar = K::Rect(root, "Bar", {215, -300}, {24, 110});
    bar.gameObject().AddComponent<Image>()->color = P::Hex(0x1E2A40);
    RectTransform& fill = K::Rect(bar, "Fill", {0, 0}, {24, 110});
    // Anchored and pivoted at the middle of the bottom edge, so the fill stands on the bar's floor
    // and a change of height moves only its top.
    fill.SetAnchorMin({0.5f, 0});
    fill.SetAnchorMax({0.5f, 0});
    fill.SetPivot({0.5f, 0});
    fill.SetAnchoredPosition({0, 0});
    fill.gameObject().AddComponent<Image>()->color = P::Orange;
    view.fill = fill.gameObject().AddComponent<FillMask>();
}

// A button crossed by a light again and again; the light is clipped to the button.
void FlowLight(Transform& root) {
    AnimButton& shine = K::Button(root, "Shine", "Get it", {-90, -405}, {220, 64}, P::Vermilion);
    RectTransform& rt = shine.rectTransform();
    rt.gameObject().AddComponent<Mask>();
    // Named by FlowLightAnim's own constant and created before that component is added, so the
    // child is already there when the component comes in.
    Image& light = K::Block(rt, FlowLightAnim::kLightName, {0, 0}, {36, 90}, Color{1, 1, 1, 0.35f});
    // Tilted by 20 degrees, the block's short ends still lie at least 36 above and below the
    // centre. The button reaches only 32 each way, so the mask hides the ends and just a slanted
    // band is seen.
    light.rectTransform().SetLocalRotation(Quat::Euler(0, 0, -20));
    light.raycastTarget = false;
    rt.gameObject().AddComponent<FlowLightAnim>();
    // The flow-light material of the image; the device draws its look once UI materials are shaded.
    auto* flow = rt.gameObject().AddComponent<UIFlowLightCtl>();
    flow->tintCol = P::Yellow;

    // The finger that shows how to steer.
    RectTransform& guide = K::Rect(root, "Guide", {150, -405}, {160, 80});
    auto* finger = guide.gameObject().AddComponent<FingerGuide>();
    // Three small empty rects mark the path: start and end level with each other, and the middle
    // one 80 above them. They are children of the guide, so moving the guide moves the whole path.
    finger->startTrans = &K::Rect(guide, "From", {-60, -20}, {4, 4});
    finger->middleTrans = &K::Rect(guide, "Via", {0, 60}, {4, 4});
    finger->endTrans = &K::Rect(guide, "To", {60, -20}, {4, 4});
    // The dot is made at the same place as the start mark, so it already sits on the path before
    // the guide moves it.
    Image& dot = K::Block(guide, "Finger", {-60, -20}, {30, 30}, P::Paper);
    dot.sprite = UISprites::Get("UI/Circle");
    finger->moveTrans = &dot.rectTransform();
}

// Puts the gallery together from its sections. The view component has to exist before them,
// because Header, Buttons, Pages and Graphics store their widgets in it for Update and the script.
void BuildGallery(GameObject& root) {
    Transform& t = root.transform();
    K::Fill(t, "Backdrop").gameObject().AddComponent<Image>()->color = P::Backdrop;
    auto* view = root.AddComponent<GalleryView>();
    Header(t, *view);
    Icons(t);
    Ranks(t);
    Buttons(t, *view);
    Pages(t, *view);
    Graphics(t, *view);
    FlowLight(t);
}

// Builds the pop-up's body with three rows and a close button. The rows show fixed values: the
// pills are plain images with no handler, so tapping them changes nothing.
void BuildSettings(GameObject& root) {
    RectTransform& body = K::PopBody(root, {420, 330});
    auto* view = root.AddComponent<SettingsPop>();
    K::Label(body, "Settings", {0, 120}, {300, 44}, 30, P::Ink);
    const struct {
        const char* icon;
        const char* label;
        Color color;
    } rows[] = {{"Icon/Sound", "Sound", P::Accept},
                {"Icon/Music", "Music", P::Accept},
                {"Icon/Clock", "Quality", P::Blue}};
    for (int i = 0; i < 3; ++i) {
        // Rows are 64 apart, at y 50, -14 and -78.
        const float y = 50 - 64.0f * float(i);
        K::Icon(body, rows[i].icon, {-150, y}, 40);
        K::Label(body, rows[i].label, {-40, y}, {160, 40}, 24, P::Ink, TextAlignment::MiddleLeft);
        Image& pill = K::Panel(body, "Switch", {120, y}, {90, 40}, rows[i].color);
        pill.sprite = UISprites::Get("UI/Pill");
        // The first two rows are switches and read "On"; the third is a level and reads "High".
        K::Label(pill.rectTransform(), i < 2 ? "On" : "High", {0, 1}, {90, 36}, 20, P::Paper);
    }
    AnimButton& close = K::IconButton(body, "Close", "Icon/Cross", {190, 145}, 56, P::Paper);
    // The view sits on the root that also holds this button, so the captured pointer lasts as long
    // as the button can be clicked.
    close.onClick = [view] { view->OnCloseButtonClick(); };
}

// A plain BaseView is enough here: the bar has nothing to press, and its coins and keys are sample
// values.
void BuildTopBar(GameObject& root) {
    root.AddComponent<BaseView>();
    Image& bar = K::Block(root.transform(), "Bar", {0, -40}, {0, 80}, P::Hex(0x16202F, 0.92f));
    RectTransform& rt = bar.rectTransform();
    // The anchors span the parent's whole top edge, so a width delta of 0 means full width at any
    // screen size. The height is 80 and the centre is 40 below the top, which puts the bar flush
    // with the edge.
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 80});
    rt.SetAnchoredPosition({0, -40});
    K::Icon(rt, "Icon/Coin", {-200, 0}, 44);
    K::Label(rt, "1,250", {-125, 0}, {100, 40}, 28, P::Gold, TextAlignment::MiddleLeft);
    for (int k = 0; k < 3; ++k) {
        // Keys stand at x 20, 66 and 112. The third is the faded one, which agrees with the "2/3"
        // label.
        Image& key = K::Icon(rt, "Icon/Key", {20 + 46.0f * float(k), 0}, 40);
        if (k == 2) key.color = Color{1, 1, 1, 0.3f};  // a key not held yet: faded and outlined below
    }
    K::Label(rt, "2/3", {170, 0}, {60, 40}, 24, P::Paper);
}

// A dialog over a shade that covers the whole view. It is opened by the tour, which closes it with
// the back key rather than with its buttons.
void BuildQuit(GameObject& root) {
    auto* view = root.AddComponent<BaseView>();
    // Made with no size of its own, since the next line stretches it over the parent.
    Image& shade = K::Block(root.transform(), "Shade", {}, {}, P::Shade);
    ExtensionRectangle::AnchorToParent(shade.rectTransform());
    RectTransform& body = K::Panel(root.transform(), "Body", {0, 0}, {400, 230}, P::Panel).rectTransform();
    K::Label(body, "Leave the town?", {0, 60}, {360, 44}, 28, P::Ink);
    AnimButton& yes = K::Button(body, "Yes", "Yes", {-90, -45}, {150, 60}, P::Accept);
    K::Icon(yes.rectTransform(), "Icon/Tick", {-50, 0}, 30);
    AnimButton& no = K::Button(body, "No", "No", {90, -45}, {150, 60}, P::Decline);
    K::Icon(no.rectTransform(), "Icon/Cross", {-50, 0}, 30);
    // Both answers do the same thing in the sandbox: they close the dialog, and "Yes" does not end
    // the program.
    yes.onClick = no.onClick = [view] { view->CloseUI(ViewFinish{}); };
}

// A message with no button and no timer. It stays until someone closes it, as the tour does after
// 1.5 seconds.
void BuildToast(GameObject& root) {
    root.AddComponent<BaseView>();
    Image& pill = K::Panel(root.transform(), "Toast", {0, 0}, {380, 64}, P::Hex(0x16202F, 0.92f));
    pill.sprite = UISprites::Get("UI/Pill");
    // Lets taps pass through the pill to the views underneath.
    pill.raycastTarget = false;
    RectTransform& rt = pill.rectTransform();
    // Anchored to the middle of the bottom edge, so the toast keeps 120 above the bottom whatever
    // the screen's height.
    rt.SetAnchorMin({0.5f, 0});
    rt.SetAnchorMax({0.5f, 0});
    rt.SetAnchoredPosition({0, 120});
    K::Icon(rt, "Icon/Skin_21", {-150, 6}, 64);  // filmed from the skin's model
    K::Label(rt, "New skin unlocked!", {20, 0}, {300, 40}, 24, P::Paper);
}

}  // namespace

// Ties each view's path to the function that fills its root object. The "UI/" prefix is added
// here, so the paths in SandboxViews go without it. A new sandbox view needs both an entry there
// and a line here, registered before the view is first opened.
void RegisterUISandboxViews() {
    Templates::Register("UI/" + SandboxViews::Gallery.path, BuildGallery);
    Templates::Register("UI/" + SandboxViews::Settings.path, BuildSettings);
    Templates::Register("UI/" + SandboxViews::TopBar.path, BuildTopBar);
    Templates::Register("UI/" + SandboxViews::Quit.path, BuildQuit);
    Templates::Register("UI/" + SandboxViews::Toast.path, BuildToast);
}

}  // namespace mobtown::content
