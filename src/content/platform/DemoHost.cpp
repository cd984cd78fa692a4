/*
 * Answers the game's platform calls by name: Call compares the method text with each known name in
 * turn and returns a HostValue, left at its default where there is nothing to tell. Advert calls
 * share one overlay card, and its end comes back through OnOverlayEnded, which passes it to the
 * game as a Platform message. Analytics calls become JSON lines through AppendEvent. Device
 * questions are worked out from the machine's facts, and actions that need a phone are only
 * logged. The ads-free and notification switches are plain members, so a new host starts again
 * from their defaults.
 */
#include "content/platform/DemoHost.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/platform/DesktopTier.h"
#include "engine/core/Log.h"
#include "game/platform/Platform.h"

namespace mobtown::content {
namespace {

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Gives null both for a missing argument and for one that is not text, so callers need a single
// test. The pointer leads into args and is good only while those values live.
const std::string* TextAt(std::span<const HostValue> args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

std::string Describe(std::span<const HostValue> args) {
    std::string out;
    for (const HostValue& v : args) {
        // Testing for empty text is enough to place the commas, as even an empty string argument
        // adds its two quotes.
        if (!out.empty()) out += ", ";
        std::visit(
            [&out](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The bool case has to come before the fallback, where std::to_string would print
                // true as 1. The arguments "a", true and nothing come out as 'a', true, nothing.
                if constexpr (std::is_same_v<T, std::monostate>)
                    out += "nothing";
                else if constexpr (std::is_same_v<T, std::string>)
                    out += "'" + x + "'";
                else if constexpr (std::is_same_v<T, bool>)
                    out += x ? "true" : "false";
                else
                    out += std::to_string(x);
            },
            v);
    }
    return out;
}

}  // namespace

// The parameter has been moved from by the time analytics_ is built, so that reads options_
// instead. This relies on options_ being declared before analytics_ in the class. Empty clock and
// facts functions are filled in here, so later calls need no check.
DemoHost::DemoHost(Options options)
    : options_(std::move(options)),
      analytics_(options_.dataFolder / kAnalyticsFile, options_.analyticsMaxBytes) {
    if (!options_.clock) options_.clock = UnixSeconds;
    if (!options_.facts) options_.facts = CurrentDeviceFacts;
}

void DemoHost::AppendEvent(const std::string& title, const std::string& name, const std::string& value) {
    nlohmann::ordered_json line;
    // Rounds to whole milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    line["t"] = std::round(options_.clock() * 1000) / 1000;
    line["title"] = title;
    line["name"] = name;
    line["value"] = value;
    // Without indentation the dump stays on one line, and line breaks inside the texts are
    // escaped, so one event is one line. The replace handler swaps invalid UTF-8 for a substitute
    // character, where the default handler would throw.
    analytics_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DemoHost::OnOverlayEnded(AdOverlay::Result result) {
    switch (result) {
        case AdOverlay::Result::Closed:
            Platform::SendMessage(Platform::kObjectName, "InterstitialClosedCallBack", std::string());
            return;
        case AdOverlay::Result::Watched:
            Platform::SendMessage(Platform::kObjectName, "VideoAdsClosedCallBack", std::string("rewarded"));
            return;
        case AdOverlay::Result::Skipped:
            Platform::SendMessage(Platform::kObjectName, "VideoAdsSkippedCallBack", std::string("rewarded"));
            return;
    }
}

HostValue DemoHost::Call(std::string_view method, std::span<const HostValue> args) {
    // Logs the call and hands back a default HostValue, so a branch can do both in one return. A
    // toast reads: desktop host: toast (showToastLong: 'Hi').
    auto logged = [&](std::string_view what) {
        Log::Info("desktop host: {0} ({1}{2}{3})", what, method, args.empty() ? "" : ": ", Describe(args));
        return HostValue{};
    };
    // Adverts.
    if (method == "internalBannerAdsReady") return true;
    if (method == "internalShowAdsBanner")
        return logged("the banner is accepted and takes no room on a desktop");
    if (method == "internalHideAdsBanner") return HostValue{};
    // Both kinds of advert use the same overlay, so a card of either kind makes both unready.
    if (method == "internalIsInterstitialAdsReady" || method == "internalIsVideoAdsReady")
        return !overlay_.showing();
    if (method == "internalShowAdsInterstitial") {
        // A card already up: the new one ends at once, so the game never waits for it.
        if (!overlay_.Show(AdOverlay::Kind::Interstitial)) OnOverlayEnded(AdOverlay::Result::Closed);
        return HostValue{};
    }
    if (method == "internalShowVideoAds") {
        // A refused video is reported as skipped, not watched, so the game still gets an answer
        // but not the one for a finished video.
        if (!overlay_.Show(AdOverlay::Kind::Rewarded)) OnOverlayEnded(AdOverlay::Result::Skipped);
        return HostValue{};
    }
    if (method == "internalIsAdsFree") return adsFree_;
    if (method == "setAdsFree") {
        // A missing argument or one that is not a bool leaves the state as it was.
        if (const bool* on = args.empty() ? nullptr : std::get_if<bool>(&args[0])) adsFree_ = *on;
        return logged("ads-free state set");
    }
    // Analytics, kept on this machine only.
    if (method == "flurryLogEventMap") {
        const std::string *title = TextAt(args, 0), *name = TextAt(args, 1), *value = TextAt(args, 2);
        // The count is checked as well, so a fourth argument is refused just like a missing one.
        if (!title || !name || !value || args.size() != 3) {
            Log::Warning("desktop host: flurryLogEventMap wants three texts, got ({0}); not recorded",
                         Describe(args));
            return HostValue{};
        }
        AppendEvent(*title, *name, *value);
        return HostValue{};
    }
    if (method == "flurryLogEvent") {
        if (const std::string* name = TextAt(args, 0)) AppendEvent("", *name, "");
        return HostValue{};
    }
    // The store: there is none, so nothing is ever bought.
    if (method == "internalCreateBilling") return HostValue{};
    if (method == "internalBilling") return logged("there is no store on a desktop: nothing is bought");
    // Device facts from the machine.
    const DeviceFacts facts = options_.facts();
    // The braced type decides which alternative the HostValue holds. Code that reads it with
    // another integer width would not find the value.
    if (method == "getPhoneQuality") return int32_t{DesktopQualityTier(facts)};
    if (method == "getModel") return facts.model;
    if (method == "getCPUABI") return int32_t{facts.processorBits >= 64 ? 2 : 1};
    if (method == "getScreenDensity") return DesktopScreenDensity(facts);
    if (method == "getPhoneMemory") return int64_t{facts.memoryMiB};
    // The gameplay group of every desktop player: B.
    if (method == "getCurrentABType") return int32_t{1};
    // No phone system to ask: the same answers as without a host.
    if (method == "getAPILevel") return int32_t{20};
    // Whole milliseconds, cut off rather than rounded: 12.3456 seconds gives 12345.
    if (method == "internalGetServerTime") return static_cast<int64_t>(options_.clock() * 1000);
    if (method == "internalGetTimeLeft") return int64_t{-1};
    if (method == "isNotificationOn") return notificationsOn_;
    if (method == "setNotificationStatus") {
        if (const bool* on = args.empty() ? nullptr : std::get_if<bool>(&args[0])) notificationsOn_ = *on;
        return logged("notifications switched");
    }
    // What a phone shows or does by itself.
    if (method == "setNotificationAlarm") return logged("a reminder would be set");
    if (method == "clearNotification") return logged("reminders would be cleared");
    if (method == "showToastLong" || method == "showToastShort") return logged("toast");
    if (method == "internalRating") return logged("the rating prompt would open");
    if (method == "vibrate") return logged("the device would vibrate");
    if (method == "shareImage") return logged("there is no share sheet on a desktop");
    if (method == "internalHideFakeLoading" || method == "platformTest") return logged("nothing to do");
    Log::Warning("desktop host: no method {0}", method);
    return HostValue{};
}

}  // namespace mobtown::content
