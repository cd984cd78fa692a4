// The view manager: its layers, the one-instance cache, open and close with their callbacks, the
// back key to the top-most view, the panel views' hide clip, and views that cannot be made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "ViewFixture.h"
#include "engine/core/Log.h"
#include "game/ui/UIInfo.h"

namespace mobtown {
namespace {

using ::testing::ElementsAre;

// Opens and closes small test views through the manager and checks its layer maps, its show lists
// and its cache after each step. A view is placed under the root of its layer and entered in that
// layer's map, in the lookup of opened views and, except for tips, in a show list; closing runs
// its exit, recycles it and only then calls back. The views write their steps to ViewCalls, which
// shows the order and whether a view was made anew or reused. Maps and cache go by the view's
// name, so two data entries with one name share a lookup.
TEST(UIData, TheNameIsThePathsLastPart) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"View/MainMenu", "MainMenu"},
        {"A/B/Pop", "Pop"},
        {"Menu", "Menu"},
        {"/Menu", "/Menu"},
        {"View/", ""},
    };
    // The cut is made at the last slash, unless that slash is the first character: "/Menu" stays
    // whole, while "View/" leaves an empty name.
    for (const auto& c : cases) EXPECT_EQ(UIData(c.path, UIData::UIType::TYPE_BASE).name, c.name) << c.path;
}

TEST(UIInfo, FourteenCachedViewsEightBaseAndSixPopUps) {
    int base = 0, pop = 0;
    std::set<std::string> names;
    for (const UIData* d : UIInfo::All()) {
        EXPECT_TRUE(d->isCache) << d->path;
        EXPECT_EQ(d->path, "View/" + d->name);
        // The set keeps a name once, so the count of 14 below also proves that no two views share
        // a name. They must not, since the manager's maps use it as the key.
        names.insert(d->name);
        if (d->uiType == UIData::UIType::TYPE_BASE) {
            ++base;
        } else {
            EXPECT_EQ(d->uiType, UIData::UIType::TYPE_POP) << d->path;
            ++pop;
        }
    }
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(base, 8);
    EXPECT_EQ(pop, 6);
    // The first and last entries pin the order of the base views as well as their number.
    EXPECT_EQ(UIInfo::BaseViews()[0]->name, "MainMenu");
    EXPECT_EQ(UIInfo::BaseViews()[7]->name, "ProgressReward");
}

using ViewManager = ViewFixture;

TEST_F(ViewManager, FiveLayerRootsSortedTenToFiftyUnderTheManager) {
    const Canvas* roots[] = {manager->BaseUIRoot, manager->PopUIRoot, manager->TopBarUIRoot,
                             manager->DialogUIRoot, manager->TipUIRoot};
    const char* names[] = {"BaseUIRoot", "PopUIRoot", "TopBarUIRoot", "DialogUIRoot", "TipUIRoot"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(roots[i], nullptr) << names[i];
        EXPECT_EQ(roots[i]->gameObject().name(), names[i]);
        // The gaps of ten give 10, 20, 30, 40 and 50, so a later layer draws over an earlier one.
        EXPECT_EQ(roots[i]->sortOrder, 10 * (i + 1));
        EXPECT_EQ(roots[i]->transform().parent(), &manager->transform());
        EXPECT_EQ(roots[i]->size(), kReferenceResolution) << "fills the screen";
    }
}

TEST_F(ViewManager, EachLayerPlacesItsViewsUnderItsRootAndInItsList) {
    const struct {
        const UIData* data;
        const Canvas* root;
        const UIManager::ViewMap* map;
        const UIManager::ViewList* list;
    } cases[] = {
        {&Menu, manager->BaseUIRoot, &manager->mDicBase, &manager->mShowViewList},
        {&Pop, manager->PopUIRoot, &manager->mDicPop, &manager->mShowViewList},
        {&TopBar, manager->TopBarUIRoot, &manager->mDicTop, &manager->mShowTopBarList},
        {&Dialog, manager->DialogUIRoot, &manager->mDicDialog, &manager->mShowDialogList},
        {&Tip, manager->TipUIRoot, &manager->mDicTip, nullptr},
    };
    for (const auto& c : cases) {
        // The views stay open from one case to the next, which is why the shared list holds two at
        // the end.
        BaseView* view = Open(*c.data);
        ASSERT_NE(view, nullptr) << c.data->name;
        EXPECT_EQ(view->transform().parent(), &c.root->transform()) << c.data->name;
        EXPECT_EQ(view->CurUIData.name, c.data->name);
        EXPECT_EQ(c.map->at(c.data->name).Get(), view) << c.data->name;
        // Tips have no show list, so there is nothing to check for them here.
        if (c.list) {
            EXPECT_EQ(c.list->back().Get(), view) << c.data->name;
        }
        EXPECT_EQ(manager->GetOpenedView<BaseView>(*c.data), view);
        // The view fills its layer.
        EXPECT_EQ(view->mRectTransform()->rect().size(), kReferenceResolution) << c.data->name;
    }
    EXPECT_EQ(manager->mShowViewList.size(), 2u) << "the base and pop-up layers share one list";
}

TEST_F(ViewManager, APopUpOverAMenuLeavesTheMenuOpenAndDrawsAbove) {
    BaseView* menu = Open(Menu);
    BaseView* pop = Open(Pop);
    EXPECT_TRUE(menu->gameObject().activeInHierarchy());
    EXPECT_TRUE(pop->gameObject().activeInHierarchy());
    // The pop-up draws above because its root has sort order 20 against the menu's 10; neither
    // view needs an order of its own.
    EXPECT_GT(pop->GetComponentInParent<Canvas>()->sortOrder,
              menu->GetComponentInParent<Canvas>()->sortOrder);
    EXPECT_EQ(manager->GetTopView(), pop);
}

TEST_F(ViewManager, AClosedViewIsCachedAndTheNextOpenReusesIt) {
    BaseView* first = Open(Menu);
    bool finished = false;
    // The exit of this view ends at once, so the callback has run by the time CloseUI returns.
    manager->CloseUI(Menu, [&] {
        // Runs after the view is recycled.
        finished = true;
        EXPECT_FALSE(first->gameObject().activeSelf());
        EXPECT_TRUE(manager->mDicCache.contains("Menu"));
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(manager->mDicBase.contains("Menu"));
    EXPECT_TRUE(manager->mShowViewList.empty());
    EXPECT_EQ(first->transform().parent(), &manager->BaseUIRoot->transform()) << "kept under its root";

    BaseView* again = Open(Menu);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_FALSE(manager->mDicCache.contains("Menu"));
    // A second "Menu made" would mean that a new instance was built.
    EXPECT_THAT(ViewCalls(), ElementsAre("Menu made", "Menu exit")) << "made once";
}

TEST_F(ViewManager, AViewThatIsNotCachedIsDestroyedAndMadeAgain) {
    BaseView* first = Open(Fresh);
    // Watches the object without keeping it alive. The raw pointer must not be used once the frame
    // below has run.
    WeakRef<BaseView> old(first);
    manager->CloseUI(Fresh);
    RunFrames(1);
    EXPECT_FALSE(old) << "destroyed at the end of the frame";
    EXPECT_FALSE(manager->mDicCache.contains("Fresh"));
    EXPECT_NE(Open(Fresh), nullptr);
    EXPECT_THAT(ViewCalls(), ElementsAre("Fresh made", "Fresh exit", "Fresh made"));
}

TEST_F(ViewManager, AClosedViewIsNotFoundAtOnceEvenWhileItsExitRuns) {
    auto* view = static_cast<ProbeView*>(Open(Menu));
    // Keeps the exit open until the test calls heldExit, which gives a moment between the close
    // and its end.
    view->holdExit = true;
    int finished = 0;
    manager->CloseUI(Menu, [&] { ++finished; });
    // The lookup forgets the view as soon as the close begins, though the object is still active.
    // Code that asks for an open view never gets one on its way out.
    EXPECT_EQ(manager->GetOpenedView<ProbeView>(Menu), nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf()) << "still exiting";
    EXPECT_EQ(finished, 0);
    view->heldExit();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(ViewManager, LookingUpAViewAsAnotherClassAnswersNone) {
    Open(Menu);
    EXPECT_NE(manager->GetOpenedView<ProbeView>(Menu), nullptr);
    // The view is there, but the cast to the asked class fails, and the answer is null just as for
    // a view that was never opened.
    EXPECT_EQ(manager->GetOpenedView<OtherView>(Menu), nullptr);
    EXPECT_EQ(manager->GetOpenedView<ProbeView>(Board), nullptr) << "never opened";
}

TEST_F(ViewManager, ClosingAViewThatIsNotOpenCallsNothing) {
    int finished = 0;
    manager->CloseUI(Menu, [&] { ++finished; });
    Open(Menu);
    manager->CloseUI(Menu);
    // The view was open and is closed already, so this second close counts as closing nothing: no
    // exit runs and the callback is dropped.
    manager->CloseUI(Menu, [&] { ++finished; });
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(ViewCalls(), ElementsAre("Menu made", "Menu exit"));
}

TEST_F(ViewManager, ACloseCallbackMayOpenTheNextViewAndTheSameViewAgain) {
    Open(Menu);
    manager->CloseUI(Menu, [&] { Open(Board); });
    EXPECT_NE(manager->GetOpenedView<ProbeView>(Board), nullptr);
    // The closing must be finished with the lists before it calls back. Otherwise its own clean-up
    // would take away the view that was just opened again under the same name.
    manager->CloseUI(Board, [&] { Open(Board); });
    EXPECT_NE(manager->GetOpenedView<ProbeView>(Board), nullptr) << "opened again from its own close";
    EXPECT_EQ(manager->mShowViewList.size(), 1u);
}

TEST_F(ViewManager, EnteringCallsBackOnlyOnceTheViewHasEntered) {
    auto* view = static_cast<ProbeView*>(Open(Menu));
    // The view is closed so that the hold can be set on the cached instance before it enters; the
    // next open then reuses that instance.
    manager->CloseUI(Menu);
    view->holdEnter = true;
    BaseView* opened = nullptr;
    manager->ShowUIWithEnter(
        Menu,
        [&](BaseView* v, const std::any& p) {
            opened = v;
            // The cast has to name the exact type stored, an int here, or it throws.
            EXPECT_EQ(std::any_cast<int>(p), 7);
        },
        7);
    EXPECT_EQ(opened, nullptr) << "not before the enter finished";
    // Finishing the held enter is what releases the callback, with the view and the parameter
    // passed along.
    view->heldEnter();
    EXPECT_EQ(opened, view);
    // ShowUI places without entering.
    ViewCalls().clear();
    Open(Board);
    EXPECT_THAT(ViewCalls(), ElementsAre("Board made"));
}

TEST_F(ViewManager, TheBackKeyGoesToTheTopDialogElseTheTopViewIfEnabled) {
    PressBack();  // nothing open: nothing happens
    EXPECT_TRUE(ViewCalls().empty());

    Open(Menu);
    BaseView* pop = Open(Pop);
    Open(Dialog);
    // Clears the entries for opening, so only what the back key causes is compared.
    ViewCalls().clear();
    PressBack();
    EXPECT_THAT(ViewCalls(), ElementsAre("Dialog back", "Dialog exit")) << "dialogs first";
    PressBack();
    EXPECT_THAT(ViewCalls(), ElementsAre("Dialog back", "Dialog exit", "Pop back", "Pop exit"));
    EXPECT_EQ(manager->GetOpenedView<ProbeView>(Pop), nullptr);
    EXPECT_NE(manager->GetOpenedView<ProbeView>(Menu), nullptr) << "only the top view closes";

    Open(Pop);
    // The pop-up is the same cached instance as before, so the pointer taken at its first opening
    // still serves.
    pop->SetIsEnable(false);
    ViewCalls().clear();
    PressBack();
    EXPECT_TRUE(ViewCalls().empty()) << "a disabled top view takes no back, and the one below neither";
    // With the top view disabled there is no top view at all; the menu below is not offered in its
    // place.
    EXPECT_EQ(manager->GetTopView(), nullptr);
}

TEST_F(ViewManager, APanelHidesOnBackAndClosesOnceWhenItsHideClipEnds) {
    auto* panel = static_cast<ProbePanel*>(Enter(Panel));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->PanelAnimation.Get(), nullptr) << "found among the children";
    EXPECT_TRUE(panel->canInteraction);
    EXPECT_TRUE(panel->PanelAnimation->IsPlaying(PanelAnimView::ShowAnimName)) << "shows on activation";
    // Eight frames, about 0.27 s, are enough for the show clip to reach its end.
    RunFrames(8);
    EXPECT_EQ(panel->showEnds, 1);

    PressBack();
    EXPECT_TRUE(panel->PanelAnimation->IsPlaying(PanelAnimView::HideAnimName));
    // Neither this press nor the close button may start a second quit. The count of 1 below shows
    // that the panel takes only the first until it has closed.
    PressBack();  // during the hide clip
    panel->OnCloseButtonClick();
    EXPECT_EQ(panel->quitStarts, 1);
    EXPECT_NE(manager->GetOpenedView<ProbePanel>(Panel), nullptr) << "open until the clip ends";
    // The view is closed by the end of the hide clip and not by the key, so these frames are what
    // makes it go.
    RunFrames(8);
    EXPECT_EQ(panel->hideEnds, 1);
    EXPECT_EQ(manager->GetOpenedView<ProbePanel>(Panel), nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // Opened again, it shows again and takes back once more after entering.
    EXPECT_EQ(Enter(Panel), panel);
    EXPECT_TRUE(panel->PanelAnimation->IsPlaying(PanelAnimView::ShowAnimName));
    // A second quit is taken after the panel has entered again, so the block set by the first one
    // does not outlast the closing.
    panel->Quit();
    EXPECT_EQ(panel->quitStarts, 2);
}

TEST_F(ViewManager, AMissingTemplateIsLoggedWithItsPathAndChangesNothing) {
    LogCapture log;
    bool called = false;
    manager->ShowUI(Missing, [&](BaseView*, const std::any&) { called = true; });
    manager->ShowUIWithEnter(Missing, [&](BaseView*, const std::any&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("UI/Test/Missing")) << log.Text();
    EXPECT_TRUE(manager->mDicBase.empty());
    EXPECT_TRUE(manager->mShowViewList.empty());
    // All three containers are checked, since a half-registered view would be found later by a
    // lookup or the back key.
    EXPECT_TRUE(manager->mCurShowViewsCache.empty());
}

TEST_F(ViewManager, ATemplateWithoutAViewIsLoggedAnsweredWithNoneAndTakenDown) {
    LogCapture log;
    bool called = false;
    // A marker value that is never dereferenced. It differs from null, so the check below proves
    // that the callback really passed null.
    BaseView* given = reinterpret_cast<BaseView*>(1);
    manager->ShowUI(Bare, [&](BaseView* v, const std::any&) {
        called = true;
        given = v;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(given, nullptr);
    EXPECT_TRUE(log.Contains("base view need script:Bare")) << log.Text();
    EXPECT_EQ(manager->GetOpenedView<BaseView>(Bare), nullptr);
    EXPECT_TRUE(manager->mDicBase.empty());
    EXPECT_TRUE(manager->mShowViewList.empty());
    // The object without a view is destroyed at the end of the frame, so the child count is read
    // only after one has run.
    RunFrames(1);
    EXPECT_EQ(manager->BaseUIRoot->transform().childCount(), 0) << "no half-made view left behind";

    // Entering one: nobody is called.
    called = false;
    // ShowUI reports the failure by calling back with null, whereas this call needs a view that
    // has entered and so stays silent.
    manager->ShowUIWithEnter(Bare, [&](BaseView*, const std::any&) { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(ViewManager, ALayerOutsideTheFiveOpensNothingAndItsCloseOnlyForgetsTheLookup) {
    // The value 7 stands for none of the layers, while the path still yields the name "Menu", the
    // same as the real view's.
    const UIData odd{"Test/Menu", static_cast<UIType>(7)};
    EXPECT_EQ(Open(odd), nullptr);
    EXPECT_TRUE(ViewCalls().empty());
    Open(Menu);
    // The close finds "Menu" in the lookup by name and removes it there, but has no layer map to
    // go on with. The real menu stays placed yet can no longer be looked up.
    manager->CloseUI(odd);
    EXPECT_EQ(manager->GetOpenedView<BaseView>(Menu), nullptr) << "the lookup shares the name";
    EXPECT_TRUE(manager->mDicBase.contains("Menu")) << "the view itself stays on its layer";
}

TEST_F(ViewManager, AnOpenedListenerHearsEveryPlacedViewInOrderButNoneThatCouldNotBeMade) {
    std::vector<std::string> heard;
    // The handle is what removes the listener later.
    const int handle = manager->AddOpenedListener([&](const UIData& d) {
        // Heard after placing, before the open callback: the view is already on its layer.
        EXPECT_TRUE(manager->mDicBase.contains(d.name) || manager->mDicPop.contains(d.name)) << d.name;
        heard.push_back(d.name);
    });
    Open(Menu);
    Open(Pop);
    manager->CloseUI(Menu);
    Open(Menu);  // again, from the cache
    Open(Missing);
    // Neither the missing template nor the one without a view is heard; only three names are
    // expected.
    Open(Bare);
    EXPECT_THAT(heard, ElementsAre("Menu", "Pop", "Menu"));
    manager->RemoveOpenedListener(handle);
    Open(Board);
    EXPECT_EQ(heard.size(), 3u) << "a removed listener hears nothing";
}

TEST_F(ViewManager, ScreenPositionsOfElementsAndTheirPlaceInAnotherRectangle) {
    Canvas::SetScreen({1080, 1920}, 1);  // twice the reference: two pixels a unit
    // The canvases take the new screen size in this frame, before the view is placed.
    RunFrames(1);
    BaseView* menu = Open(Menu);
    RectTransform* coin = RectTransform::Create(*scene, "Coin", menu->mRectTransform());
    coin->SetAnchoredPosition({100, -200});
    RectTransform* counter = RectTransform::Create(*scene, "Counter", menu->mRectTransform());
    counter->SetAnchoredPosition({-50, 300});
    const Vec2 screen = manager->GetScreenPos(*coin);
    // At two pixels a unit the offset of 100, -200 from the centre becomes 200, -400, so the coin
    // is at 740, 560 on the screen.
    EXPECT_NEAR(screen.x, 1080 / 2.0f + 200, 1e-3f);
    EXPECT_NEAR(screen.y, 1920 / 2.0f - 400, 1e-3f);
    const Vec2 inCounter = manager->GetRectAnchoredPos(*coin, *counter);
    // The result is in units again, measured from the counter: 100 - (-50) = 150 and -200 - 300 =
    // -500.
    EXPECT_NEAR(inCounter.x, 150, 1e-3f) << "canvas units from the counter's pivot";
    EXPECT_NEAR(inCounter.y, -500, 1e-3f);
    // The screen size is static and would otherwise carry over into the next test.
    Canvas::SetScreen(kReferenceResolution, 1);
}

}  // namespace
}  // namespace mobtown
