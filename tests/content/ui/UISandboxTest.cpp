// The UI sandbox played headless: its script of taps, a drag and back presses goes through the
// input queue and the event system, turns the pages, opens a view on every layer with the cut-to
// cover between them and closes them all again.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/ui/UISandbox.h"
#include "content/ui/UISandboxViews.h"
#include "engine/app/UiFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "game/round/GameStatics.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

TEST(UISandbox, TheScriptedTourReachesEveryLayerThroughTheCoverAndClosesThemAgain) {
    Time::Reset();
    Input::Reset();
    ResetGameStatics();
    RegisterAll();
    {
        Scene scene;
        UISandboxOptions options;
        options.loop = false;
        BuildUISandbox(scene, options);
        UIManager& ui = *UIManager::Instance();
        UiFrame frame;
        const UIData* layers[] = {&SandboxViews::Settings, &SandboxViews::TopBar, &SandboxViews::Quit,
                                  &SandboxViews::Toast};
        bool seen[4] = {false, false, false, false};
        bool covered = false, coveredWithDialog = false;
        int lastPage = 0;
        for (int i = 0; i < 30 * 14; ++i) {
            Input::ReadFrame();
            frame.Process(kReferenceResolution, 1);
            scene.RunFrame(Time::kHeadlessDelta);
            for (int l = 0; l < 4; ++l)
                seen[l] = seen[l] || ui.GetOpenedView<BaseView>(*layers[l]) != nullptr;
            covered = covered || ui.IsCutTo;
            coveredWithDialog =
                coveredWithDialog || (ui.IsCutTo && ui.GetOpenedView<BaseView>(SandboxViews::Quit));
            if (GalleryView* g = ui.GetOpenedView<GalleryView>(SandboxViews::Gallery))
                lastPage = std::max(lastPage, g->pages->curPage);
        }
        for (int l = 0; l < 4; ++l) {
            EXPECT_TRUE(seen[l]) << layers[l]->name << " opened";
            EXPECT_EQ(ui.GetOpenedView<BaseView>(*layers[l]), nullptr) << layers[l]->name << " closed again";
        }
        EXPECT_TRUE(covered);
        EXPECT_TRUE(coveredWithDialog) << "the dialog opens behind the cover";
        EXPECT_FALSE(ui.IsCutTo);
        GalleryView* gallery = ui.GetOpenedView<GalleryView>(SandboxViews::Gallery);
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(lastPage, 2) << "a drag and a turn button";
        EXPECT_EQ(gallery->pages->curPage, 0) << "and back with the left button";
        EXPECT_EQ(gallery->plays, 1) << "Play took its one tap";
        EXPECT_EQ(ui.mShowViewList.size(), 1u);

        // The gallery draws: hundreds of quads in few batches.
        UIDrawList list;
        list.BuildAll();
        EXPECT_GT(list.quadCount(), 200);
        EXPECT_LT(list.batches().size(), size_t(list.quadCount()) / 2);
    }
    Input::Reset();
    ResetGameStatics();
}

}  // namespace
}  // namespace mobtown::content
