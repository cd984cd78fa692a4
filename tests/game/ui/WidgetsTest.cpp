// The paged list's snapping pages and turn buttons, the name field and best-record label of the
// main menu, and the skin and bag previews switched by id.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/progression/UserLocalData.h"
#include "game/round/GameStatics.h"
#include "game/ui/BestRecordUI.h"
#include "game/ui/NameModify.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"

namespace mobtown {
namespace {

// Base for the widget tests here. The scene is built by its member initialiser, so it already
// exists when SetUp puts the clock, statics, settings and screen into a known state; tests add
// their objects after that.
struct Widgets : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
        // Tap positions in the tests are plain numbers in this screen space, where {270, 480}
        // falls on the middle of the canvas.
        Canvas::SetScreen(kReferenceResolution, 1);
    }
    void TearDown() override {
        // The scene goes first, so whatever its components do while being destroyed happens before
        // the two resets and cannot leak into the next test.
        scene.reset();
        Settings::ResetForTests();
        ResetGameStatics();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame(Time::kHeadlessDelta);
    }
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

// A 400-wide list of three 400-wide pages (the strip moves 800), with turn buttons.
struct PagedList : Widgets {
    void SetUp() override {
        Widgets::SetUp();
        canvas = Canvas::Create(*scene, "Canvas");
        RectTransform* list = RectTransform::Create(*scene, "List", &canvas->transform());
        list->SetSizeDelta({400, 300});
        list->gameObject().AddComponent<Image>();
        strip = RectTransform::Create(*scene, "Pages", list);
        // Anchors and pivot all sit at the top left, so the strip's anchored x is 0 on page 0 and
        // falls by 400 with each page.
        strip->SetAnchorMin({0, 1});
        strip->SetAnchorMax({0, 1});
        strip->SetPivot({0, 1});
        strip->SetSizeDelta({1200, 300});
        strip->SetAnchoredPosition({0, 0});
        left = Turn("Left", {-170, 0});
        right = Turn("Right", {170, 0});
        // The list is off while its components are added and wired, so they first come into use at
        // SetActive(true) with content, buttons and listener in place.
        list->gameObject().SetActive(false);
        scroll = list->gameObject().AddComponent<ScrollRect>();
        scroll->content = strip;
        scroll->vertical = false;
        scroll->movementType = MovementType::Clamped;
        pages = list->gameObject().AddComponent<ScrollPage>();
        pages->LeftButton = left;
        pages->RightButton = right;
        pages->OnPageChange.push_back([this](int page) { changes.push_back(page); });
        list->gameObject().SetActive(true);
        // Starts on page 0 without a glide. The record is cleared after it, so a test sees just
        // the changes it causes itself.
        pages->ChangePage(0, false);
        changes.clear();
    }
    // Turn buttons hang under the canvas, not the list, so switching the list off leaves them
    // alone. They are made after the list and overlap it, and a tap there goes to the button while
    // it is shown.
    Button* Turn(const char* name, Vec2 at) {
        RectTransform* rt = RectTransform::Create(*scene, name, &canvas->transform());
        rt->SetSizeDelta({40, 40});
        rt->SetAnchoredPosition(at);
        rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<Button>();
    }
    /// A drag that takes the list to normalised position `to` and lets go there.
    void DragTo(float to) {
        // The event is left untouched: the distance of this drag comes purely from the normalised
        // position set between begin and end.
        PointerEventData e;
        pages->OnBeginDrag(e);
        pages->SetHorizontalNormalizedPosition(to);
        pages->OnEndDrag(e);
    }
    // Thirty frames are enough for a glide to finish; the tests rely on the list being at rest
    // afterwards.
    void Settle() { RunFrames(30); }

    Canvas* canvas = nullptr;
    RectTransform* strip = nullptr;
    Button *left = nullptr, *right = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollPage* pages = nullptr;
    // Page numbers reported by OnPageChange, in order.
    std::vector<int> changes;
};

TEST_F(PagedList, ADragEndsOnTheNextPageOnlyPastTheThresholdAndNeverMoreThanOnePage) {
    // The strip is 1200 wide in a 400 view, so it moves 800, and one page is 400 / 800 = 0.5.
    // Pages 0, 1 and 2 therefore rest at 0, 0.5 and 1.
    EXPECT_FLOAT_EQ(pages->pageSize, 0.5f);
    const struct {
        const char* what;
        int from;
        float to;
        int page;
    } cases[] = {
        {"0.12 past page 1 is under 0.15: stays", 1, 0.62f, 1},
        {"0.20 past page 1: on to page 2", 1, 0.70f, 2},
        {"back 0.14 from page 1: stays", 1, 0.36f, 1},
        {"back 0.16 from page 1: page 0", 1, 0.34f, 0},
        {"far past two pages: one page", 0, 1.0f, 1},
        {"before the first page: stays at 0", 0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        // Jumping without a glide puts the list exactly at the starting page, so a row does not
        // depend on the one before. From page 1 at 0.5, letting go at 0.34 is 0.16 back, past
        // 0.15, and gives page 0.
        pages->ChangePage(c.from, false);
        DragTo(c.to);
        EXPECT_EQ(pages->curPage, c.page) << c.what;
        // Letting go starts a glide even when the page stays the same, as in the last row where
        // the list has not moved at all.
        EXPECT_TRUE(pages->needScrollPage) << c.what;
        Settle();
        EXPECT_FALSE(pages->needScrollPage) << c.what;
        EXPECT_NEAR(pages->horizontalNormalizedPosition(), 0.5f * float(c.page), 1e-4f) << c.what;
        // Content moves left as the normalised position rises: page 2 is -800. The tolerance is
        // wider because a normalised error is multiplied by 800 here.
        EXPECT_NEAR(strip->anchoredPosition().x, -400.0f * float(c.page), 0.05f) << c.what;
    }
}

TEST_F(PagedList, TurnButtonsHideAtTheEndsAndPagesAreClamped) {
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
    pages->ChangePage(5, false);
    EXPECT_EQ(pages->curPage, 2);
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_FALSE(right->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(pages->horizontalNormalizedPosition(), 1);
    pages->ChangePage(1, false);
    EXPECT_TRUE(left->gameObject().activeSelf() && right->gameObject().activeSelf());
    // The listener hears the clamped page: the request for 5 arrives as 2.
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));

    pages->TurnPage(1);
    pages->TurnPage(1);  // before the glide ends: still one page from the current one
    EXPECT_EQ(pages->curPage, 2);
    changes.clear();
    pages->TurnPage(1);  // the last page: nothing changes
    EXPECT_TRUE(changes.empty());
    pages->TurnPage(-3);
    EXPECT_EQ(pages->curPage, 1) << "one page per turn whatever the direction's size";
}

TEST_F(PagedList, TheTurnButtonsTurnThePagesWhenTapped) {
    auto* events = scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto Tap = [&](Vec2 at) {
        UIInput input;
        input.pointer = at;
        input.pointerDown = false;
        // Press and release fall in the same step, so the pointer is already up again and
        // pointerDown stays false.
        input.pointerPressed = input.pointerReleased = true;
        events->Process(input);
        RunFrames(1);
    };
    // The buttons sit 170 either side of the middle, at x 440 and 100. Both points are also inside
    // the list, which spans 70 to 470.
    const Vec2 rightAt{270 + 170, 480}, leftAt{270 - 170, 480};
    Tap(rightAt);
    EXPECT_EQ(pages->curPage, 1);
    // This tap comes one frame after the first, with the glide still under way; the turn counts
    // from curPage, not from where the strip is drawn.
    Tap(rightAt);
    EXPECT_EQ(pages->curPage, 2);
    Settle();
    Tap(rightAt);  // hidden now: the tap falls on the list
    EXPECT_EQ(pages->curPage, 2);
    Tap(leftAt);
    EXPECT_EQ(pages->curPage, 1);
}

TEST_F(PagedList, APointerDragThroughTheEventSystemTurnsOnePage) {
    auto* events = scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto Frame = [&](Vec2 at, bool down, bool pressed, bool released) {
        UIInput input;
        input.pointer = at;
        input.pointerDown = down;
        input.pointerPressed = pressed;
        input.pointerReleased = released;
        events->Process(input);
        RunFrames(1);
    };
    const struct {
        float by;
        // Rows run in order, each starting on the page the last one left. Over 800 units, -300 is
        // 0.375 and turns to page 1, -100 is 0.125 and stays, -900 turns just one page to 2, and
        // 250 is about 0.31 back to page 1.
        int page;
    } drags[] = {{-300, 1}, {-100, 1}, {-900, 2}, {250, 1}};
    for (const auto& d : drags) {
        const Vec2 from{270, 480};
        Frame(from, true, true, false);
        // The pointer moves in six steps while held, then is released at the end point, so the
        // drag passes through the event system over several frames.
        for (int i = 1; i <= 6; ++i) Frame(from + Vec2{d.by * float(i) / 6, 0}, true, false, false);
        Frame(from + Vec2{d.by, 0}, false, false, true);
        // Without this wait the next drag would begin in mid-glide and its distance from the page
        // would differ.
        Settle();
        EXPECT_EQ(pages->curPage, d.page) << "a drag of " << d.by;
        EXPECT_NEAR(pages->horizontalNormalizedPosition(), 0.5f * float(d.page), 1e-3f)
            << "a drag of " << d.by;
    }
}

TEST_F(PagedList, AListTurnedOffAndOnDropsItsGlide) {
    pages->ChangePage(2, true);
    // One frame lets the glide to page 2 begin before the list is switched off.
    RunFrames(1);
    pages->gameObject().SetActive(false);
    pages->gameObject().SetActive(true);
    EXPECT_FALSE(pages->needScrollPage);
    // Read after the list is back on; five more frames must not move it from wherever the glide
    // had got to.
    const float at = pages->horizontalNormalizedPosition();
    RunFrames(5);
    EXPECT_FLOAT_EQ(pages->horizontalNormalizedPosition(), at);
}

using NameField = Widgets;

TEST_F(NameField, ABlankNameIsStoredAsGivenShownEmptyAndReadsAsPlayer) {
    GameObject* crowd = scene->CreateGameObject("Crowd");
    auto* manager = crowd->AddComponent<LooterManager>();
    auto* leader = scene->CreateGameObject("Leader")->AddComponent<LooterBellWether>();
    manager->BellWethers.push_back(leader);
    manager->AddGroupLists(1);  // the crowd's one group, so the manager's rounds of checks find it

    auto* events = scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = Canvas::Create(*scene, "Canvas");
    RectTransform* rt = RectTransform::Create(*scene, "Name", &canvas->transform());
    rt->SetSizeDelta({300, 60});
    rt->gameObject().AddComponent<Image>();
    auto* shown = RectTransform::Create(*scene, "Text", rt)->gameObject().AddComponent<Text>();
    rt->gameObject().SetActive(false);
    auto* field = rt->gameObject().AddComponent<InputField>();
    field->textComponent = shown;
    // Old text is planted while the field is off, so the check below proves that coming on
    // replaces it with the stored name.
    field->SetText("left over", false);
    rt->gameObject().AddComponent<NameModify>()->NameInputField = field;
    rt->gameObject().SetActive(true);
    EXPECT_EQ(field->text(), "") << "a fresh install shows no typed name";

    // The player taps the field, types and presses Enter.
    auto Type = [&](std::string_view typed) {
        UIInput input;
        input.pointer = {270, 480};
        input.pointerPressed = input.pointerReleased = true;
        events->Process(input);
        input = {};
        input.pointer = {270, 480};
        // One backspace for each character now in the field goes ahead of the typed ones, so the
        // new text replaces the old: after "Mara", four backspaces come before the three spaces.
        std::string erase(field->text().size(), '\b');
        const std::string all = erase + std::string(typed);
        input.text = all;
        events->Process(input);
        // The text is emptied before Enter is sent, so the same characters are not typed a second
        // time.
        input.text = {};
        input.submit = true;
        events->Process(input);
        RunFrames(1);
    };
    Type("Mara");
    EXPECT_EQ(UserLocalData::PlayerName(), "Mara");
    EXPECT_EQ(leader->PlayerName, "Mara");

    Type("   ");
    EXPECT_EQ(Settings::GetString(UserLocalData::PlayerNameKey, "?"), "   ") << "stored as given";
    // The fallback is applied on reading; the stored blanks are left as they are.
    EXPECT_EQ(UserLocalData::PlayerName(), "Player");
    EXPECT_EQ(leader->PlayerName, "Player") << "the leader is named at once";
    auto Reopen = [&] {
        rt->gameObject().SetActive(false);
        rt->gameObject().SetActive(true);
    };
    Reopen();
    EXPECT_EQ(field->text(), "") << "a blank name shows as an empty field";

    // Here "Player" is really stored, unlike the fallback for a blank name, and the field tells
    // the two apart.
    UserLocalData::SetPlayerName("Player");
    Reopen();
    EXPECT_EQ(field->text(), "Player") << "typed by the player, so shown";
    // Drops the manager's pointer to the leader before TearDown destroys both along with the
    // scene.
    manager->BellWethers.clear();
}

TEST_F(Widgets, TheBestRecordShowsWhenTheLabelComesIntoViewOnly) {
    RectTransform* rt = RectTransform::Create(*scene, "Best");
    auto* text = rt->gameObject().AddComponent<Text>();
    rt->gameObject().SetActive(false);
    rt->gameObject().AddComponent<BestRecordUI>()->RecordText = text;
    rt->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "X0");
    UserLocalData::SetBestRecord(37);
    RunFrames(2);
    EXPECT_EQ(text->text, "X0") << "no refresh while it stays in view";
    // Switching the label off and on is what makes it read the record again.
    rt->gameObject().SetActive(false);
    rt->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "X37");
}

TEST_F(Widgets, ThePreviewsSwitchToAListedIdAndIgnoreAnyOther) {
    // Each call makes a separate mesh, so comparing pointers tells which one was chosen.
    auto mesh = [] { return std::make_shared<Mesh>(); };
    auto mat = [](const char* n) { return std::make_shared<Material>(Color::White(), n); };

    GameObject* body = scene->CreateGameObject("Body");
    auto* render = body->AddComponent<MeshRenderer>();
    auto* player = body->AddComponent<MeshAnimationPlayer>();
    player->SetTarget(render);
    auto* skin = body->AddComponent<UISkinModel>();
    skin->anim = player;
    skin->skinRender = render;
    const auto idleA = mesh(), idleB = mesh();
    // The lists run in parallel: 21 is at index 1, so it selects the second mesh, the second
    // material and the clip holding idleB.
    skin->skinIDs = {10, 21};
    skin->skinMeshs = {mesh(), mesh()};
    skin->skinMats = {mat("SkinMat/A"), mat("SkinMat/B")};
    skin->skinBones = {{{{"Idle", {idleA}, 8, true}}}, {{{"Idle", {idleB}, 8, true}}}};
    skin->PlayAnim(21);
    EXPECT_EQ(render->sharedMaterial()->name, "SkinMat/B");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->CurrentMesh(), idleB) << "the poses of skin 21's body";
    skin->PlayAnim(99);
    EXPECT_EQ(render->sharedMaterial()->name, "SkinMat/B") << "an unlisted id changes nothing";

    GameObject* bagNode = scene->CreateGameObject("Bag");
    auto* bagRender = bagNode->AddComponent<MeshRenderer>();
    auto* bag = bagNode->AddComponent<UIBagModel>();
    bag->bagRender = bagRender;
    bag->bagIDs = {10, 33};
    bag->bagMeshs = {mesh(), mesh()};
    bag->bagMats = {mat("BagMat/A"), mat("BagMat/B")};
    GameObject* placed = scene->CreateGameObject("Placement");
    // The second bag's placement is copied from this object. Showing bag 33 must move and scale
    // the bag node itself, giving y 1 and scale 2.
    placed->transform().SetLocalPlacement({0, 1, -0.5f}, Quat::Euler(0, 30, 0), {2, 2, 2});
    bag->bagRenderPos = {UIBagModel::PositionInfo{}, UIBagModel::PositionInfo::Of(placed->transform())};
    bag->ShowBag(33);
    EXPECT_EQ(bagRender->mesh, bag->bagMeshs[1]);
    EXPECT_EQ(bagRender->sharedMaterial()->name, "BagMat/B");
    EXPECT_FLOAT_EQ(bagNode->transform().localPosition().y, 1);
    EXPECT_FLOAT_EQ(bagNode->transform().localScale().x, 2);
    // 7 is not in bagIDs, so bag 33's mesh stays.
    bag->ShowBag(7);
    EXPECT_EQ(bagRender->mesh, bag->bagMeshs[1]);
}

}  // namespace
}  // namespace mobtown
