// The desktop host behind the bridge (`--host demo`): adverts as short full-screen cards the
// player can watch or skip, analytics appended as JSON lines to analytics.jsonl in the data
// folder (never sent anywhere), device answers from the machine, and no store. What a phone
// would do for notifications, toasts, rating and vibration is logged.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "content/platform/AdOverlay.h"
#include "engine/app/DeviceFacts.h"
#include "engine/store/LineFile.h"
#include "game/platform/PlatformHost.h"

namespace mobtown::content {

class DemoHost : public PlatformHost {
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    struct Options {
        std::filesystem::path dataFolder;
        /// The machine's facts (tests hand in their own).
        std::function<DeviceFacts()> facts = CurrentDeviceFacts;
        /// Seconds since the Unix epoch, for the analytics lines' "t".
        std::function<double()> clock;
        size_t analyticsMaxBytes = LineFile::kDefaultMaxBytes;
    };

    explicit DemoHost(Options options);

    HostValue Call(std::string_view method, std::span<const HostValue> args) override;

    /// The advert card now showing, if any; AdOverlayView draws it and presses its button.
    AdOverlay& overlay() { return overlay_; }
    /// A card ended: the bridge hears it as from a phone's host, at the next frame.
    void OnOverlayEnded(AdOverlay::Result result);

    /// Waits until the analytics lines so far are in their file (tests, the end of a run).
    void FlushAnalytics() { analytics_.Flush(); }

private:
    void AppendEvent(const std::string& title, const std::string& name, const std::string& value);

    Options options_;
    LineFile analytics_;
    AdOverlay overlay_;
    bool adsFree_ = false;
    bool notificationsOn_ = true;
};

}  // namespace mobtown::content
