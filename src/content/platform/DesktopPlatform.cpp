/*
 * Puts the platform side together: in demo mode a host and a card view that share its ownership,
 * then in every mode the bridge, the ads logic and the callback delivery.
 */
#include "content/platform/DesktopPlatform.h"

#include "content/platform/AdOverlayView.h"
#include "content/platform/DemoHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/DataFolder.h"
#include "game/platform/AdsController.h"
#include "game/platform/Platform.h"

namespace mobtown::content {

void StartPlatform(Scene& scene, const AppOptions& options) {
    if (options.host == HostMode::Demo) {
        DemoHost::Options hostOptions;
        // A data folder already in use wins over the one from the options.
        hostOptions.dataFolder =
            CurrentDataFolder().empty() ? ResolveDataFolder(options.dataDir) : CurrentDataFolder();
        auto host = std::make_shared<DemoHost>(std::move(hostOptions));
        Platform::InstallHost(host);
        auto* view = scene.CreateGameObject("AdOverlay")->AddComponent<AdOverlayView>();
        view->host = std::move(host);
        // Without a window, or with the autopilot at the controls, nobody presses its button.
        view->answerByItself = options.headless || options.autoplay;
        // The hook stays with the scene, so it holds the view weakly and does nothing once the
        // view is gone.
        scene.AddPreUpdateHook([card = WeakRef<AdOverlayView>(view)] {
            if (AdOverlayView* v = card.Get()) v->TakeBackKey();
        });
    }
    Platform::Instance();
    scene.CreateGameObject("AdsController")->AddComponent<AdsController>();
    scene.AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
}

}  // namespace mobtown::content
