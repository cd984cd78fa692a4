// The bridge to the host: the game's one door to ads, analytics, notifications, rating, toasts,
// purchases and the device's facts. Every host method is called by name and has a fallback for
// when there is no host, so the game runs unchanged without one (`--host none`). The host calls
// back methods of the bridge object "Platform" by name with one text; those calls are queued and
// delivered on the main thread between frames.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Sequence.h"
#include "game/core/ABTest.h"
#include "game/platform/AdsTypes.h"
#include "game/platform/PlatformHost.h"

namespace mobtown {

class Scene;

/// A store product: its identifier, the coins it stands for and whether it switches ads off.
struct CoinSku {
    std::string_view sku;
    int32_t coinCount;
    bool adsFree;
};

/// A callback of the host waiting for the frame's delivery.
struct HostCallback {
    std::string method;
    std::optional<std::string> argument;  ///< none: the host passed a null
};

/// The view that asked for the last rewarded video, checked before it is called.
struct VideoRequest {
    WeakRef<Component> view;
    IVideoADCallBack* callback = nullptr;
};

class Platform : public Component {
public:
    /// The name of the bridge object the host calls back.
    static constexpr std::string_view kObjectName = "Platform";

    /// The store's products. Purchases only ever change the ads-free state: the game credits no coins.
    static constexpr std::array<CoinSku, 12> coinSkus = {{
        {"coin_199", 5000, false},
        {"coin_499", 13000, true},
        {"coin_999", 30000, true},
        {"coin_1999", 65000, true},
        {"coin_4999", 170000, true},
        {"coin_9999", 350000, true},
        {"gold_199", 5000, false},
        {"gold_499", 13000, true},
        {"gold_999", 30000, true},
        {"gold_1999", 65000, true},
        {"gold_4999", 170000, true},
        {"gold_9999", 350000, true},
    }};

    // --- The bridge object ---

    /// The bridge object of the active scene: found by its name, or made (and kept until quit).
    static Platform* Instance();
    /// The first bridge is the instance; a second one warns and destroys itself.
    void Awake() override;
    void OnDestroy() override;
    /// On quit the bridge object goes and the instance is cleared.
    void OnApplicationQuit() override;

    /// What the program found as its host: the desktop host, none, or a scripted one in tests.
    /// Read by Init when no host is known yet. The pointer is kept, not owned.
    static void InstallHost(std::shared_ptr<PlatformHost> host);
    /// Picks up the installed host if none is known yet and hands the quality detection and the
    /// A/B group their host answers. Run by the first bridge and by Instance.
    static void Init();
    /// The host every call goes to, or null: every call takes its fallback.
    static PlatformHost* currentActivity() { return currentActivity_.get(); }

    /// Forgets the host, the queue, the asking view and every flag (a fresh game, tests).
    static void Reset();

    // --- Callbacks from the host ---

    /// Queues a call of the bridge's method `method` on the object `object` with one text
    /// (none: the host passed a null). Delivered by DeliverCallbacks; a call for another object,
    /// of an unknown method or with a malformed name or text is dropped with a warning.
    static void SendMessage(std::string_view object, std::string_view method,
                            std::optional<std::string> argument);
    /// Delivers the queued callbacks in their order (the frame's pre-update phase, after input).
    /// Callbacks queued while they are delivered wait for the next frame.
    static void DeliverCallbacks();
    /// Callbacks waiting for the next frame.
    static size_t QueuedCallbacks() { return queue_.size(); }

    /// A purchase went through: every listener hears the product; one of the table that is
    /// ads-free switches ads off. A null product is ignored; an unknown one does nothing more.
    static void OnPurchaseSuccess(const std::optional<std::string>& skuId);
    /// The interstitial closed.
    static void InterstitialClosedCallBack(const std::string& s);
    /// The rewarded video was watched: the view that asked grants, if it is still open; the
    /// video's success is counted either way.
    static void VideoAdsClosedCallBack(const std::string& adsType);
    /// The rewarded video was not completed: the view that asked is told, if still open.
    static void VideoAdsSkippedCallBack(const std::string& content);
    /// A video became ready: nothing to do (views ask when they show).
    static void VideoAdsReadyCallBack(const std::string& adsType);

    static void RegisterOnPurchaseListener(std::function<void(const std::string&)> listener);
    /// Drops every listener (the game registers none).
    static void UnRegisterOnPurchaseListener();

    // --- What the ads logic keeps here ---

    /// The purpose of the last rewarded video asked for, and the view that asked (a checked
    /// reference: a view closed or gone since gets nothing).
    static VideoADType videoADType() { return videoADType_; }
    static void SetVideoRequest(VideoADType type, Component* view, IVideoADCallBack* callback);
    /// The kind of the last interstitial asked for (kept for the host; the game sets none).
    static inline int32_t interstitialType = 0;

    // --- Host methods, by the name in quotes; the fallback is what happens without a host ---

    static void ShowAdsBanner();                  ///< "internalShowAdsBanner"
    static bool IsBannerAdsReady();               ///< "internalBannerAdsReady" -> bool; false
    static void HideAdsBanner();                  ///< "internalHideAdsBanner"
    static void ShowAdsInterstitial();            ///< "internalShowAdsInterstitial"; counted only with a host
    static bool IsInterstitialAdsReady();         ///< "internalIsInterstitialAdsReady" -> bool; false
    static void ShowVideoAds();                   ///< "internalShowVideoAds"; counted only with a host
    static bool IsVideoAdsReady();                ///< "internalIsVideoAdsReady" -> bool; false
    static bool IsAdsFree();                      ///< "internalIsAdsFree" -> bool; false
    static void SetAdsFree(bool adsFree);         ///< "setAdsFree"
    static void CreateBilling();                  ///< "internalCreateBilling", every product joined with '#'
    static void Billing(const std::string& sku);  ///< "internalBilling"
    static void FlurryLogEventMap(const std::string& title, const std::string& name,
                                  const std::string& value);  ///< "flurryLogEventMap"
    static void FlurryLogEvent(const std::string& name);      ///< "flurryLogEvent"
    /// "internalHideFakeLoading": only the first call of a run reaches the host.
    static void HideFakeLoading();
    static void Rating();                        ///< "internalRating"
    static void ClearNotificationAlarm();        ///< "clearNotification"
    static void SetNotificationAlarm();          ///< "setNotificationAlarm"
    static void SetNotificationStatus(bool on);  ///< "setNotificationStatus"
    static bool IsNotificationOn();              ///< "isNotificationOn" -> bool; true
    static std::string GetPhoneModel();          ///< "getModel" -> text; empty
    static int32_t GetPhoneQuality();            ///< "getPhoneQuality" -> int; 200
    static int32_t GetCPUABI();                  ///< "getCPUABI" -> 1 (32-bit) or 2 (64-bit); 1
    static bool CPUABI_is_32() { return GetCPUABI() == 1; }
    static bool CPUABI_is_64() { return GetCPUABI() == 2; }
    static float GetScreenDensity();                  ///< "getScreenDensity" -> float; -1
    static ABType GetABType();                        ///< "getCurrentABType" -> int, non-zero B; B
    static int64_t GetPhoneMemory();                  ///< "getPhoneMemory" -> 64-bit int; 400
    static int32_t GetAPILevel();                     ///< "getAPILevel" -> int; 20
    static int64_t GetServerTime();                   ///< "internalGetServerTime" -> 64-bit int; -1
    static int64_t GetTimeLeft();                     ///< "internalGetTimeLeft" -> 64-bit int; -1
    static void ToastLong(const std::string& text);   ///< "showToastLong"
    static void ToastShort(const std::string& text);  ///< "showToastShort"
    static void ShareImage(const std::string& imagePath, const std::string& text,
                           int32_t extraData);                     ///< "shareImage"
    static void Vibrate(int64_t milliseconds, int32_t amplitude);  ///< "vibrate"
    static void PlatformTest();                                    ///< "platformTest"

    // --- Screenshot ---

    /// The toast shown while the photo is taken.
    static constexpr std::string_view kPhotoToast = "Wait a moment, we are taking a photo..";
    /// Takes a photo of the screen: calls `onStart`, waits for the frame to be drawn, shows the
    /// long toast, reads the whole screen as 24-bit RGB and writes it as a PNG into the data
    /// folder, named by the time as a file-time number; then calls `onFinish` with the file's
    /// path, or with an empty text (the reason logged) when no photo could be taken. Run it on a
    /// component: StartSequence(owner, Platform::TakeScreenshot(...)). The game starts none.
    static Sequence TakeScreenshot(std::function<void()> onStart,
                                   std::function<void(const std::string&)> onFinish);
    /// The time now as a file-time number: 100-nanosecond ticks since the start of 1601 (UTC).
    static int64_t FileTimeNow();

private:
    /// The view of the last video request, if it is still open.
    static IVideoADCallBack* OpenVideoView();

    static inline Platform* instance_ = nullptr;
    static inline std::shared_ptr<PlatformHost> installed_;
    static inline std::shared_ptr<PlatformHost> currentActivity_;
    static inline VideoADType videoADType_ = VideoADType::GainTime;
    static inline VideoRequest videoRequest_;
    static inline bool _isHidedFakeLoading = false;
    static inline std::vector<std::function<void(const std::string&)>> onPurcasePackageSuccess;
    static inline std::vector<HostCallback> queue_, delivering_;
};

}  // namespace mobtown
