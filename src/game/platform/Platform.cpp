/*
 * Carries calls in both directions between the game and its host. Outgoing methods pass through
 * Call, or through Ask when they need an answer, which puts the fallback in place of a missing or
 * wrongly typed one. Incoming callbacks are checked and queued by SendMessage, and
 * DeliverCallbacks later runs them through a fixed table of names. The bridge's Awake runs Init,
 * which adopts the installed host, so InstallHost has to come first. The host, the queue and the
 * last video request are static and outlive the bridge object.
 */
#include "game/platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/DataFolder.h"
#include "game/data/QualityManager.h"
#include "game/platform/AdsController.h"
#include "game/platform/FlurryManager.h"

namespace mobtown {
namespace {

// The longest text a callback may carry: product identifiers and ad kinds are short words.
constexpr size_t kMaxCallbackText = 256;

// The texts follow the order of HostValue's alternatives, because index() picks one of them.
const char* KindName(const HostValue& v) {
    constexpr const char* names[] = {"nothing", "a bool", "an int", "a 64-bit int", "a float", "a text"};
    return names[v.index()];
}

// Without a host the arguments are dropped and an empty value comes back. The span only views the
// caller's list, which lives until the call ends, so a host has to copy what it wants to keep.
HostValue Call(std::string_view method, std::initializer_list<HostValue> args = {}) {
    PlatformHost* host = Platform::currentActivity();
    if (!host) return {};
    return host->Call(method, std::span<const HostValue>(args.begin(), args.size()));
}

/// The host's answer to `method` as a T, or `fallback` without a host or when the answer is not
/// of a kind that reads as T (logged: the host is not trusted).
template <typename T>
T Ask(std::string_view method, T fallback) {
    // Leaves before Call, whose empty answer would otherwise be logged as one of the wrong kind.
    if (!Platform::currentActivity()) return fallback;
    const HostValue answer = Call(method);
    if (const T* exact = std::get_if<T>(&answer)) return *exact;
    // bool counts as arithmetic in C++, so it is excluded by name: a bool question accepts a bool
    // answer and nothing else.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        // Integers of either width and floats read as one another; a bool or a text does not.
        if (const auto* i = std::get_if<int32_t>(&answer)) return static_cast<T>(*i);
        if (const auto* l = std::get_if<int64_t>(&answer)) return static_cast<T>(*l);
        // A fraction is cut off when T is an integer: 2.9 reads as 2. The other way round, a
        // density answered as the int 3 reads as 3.0f.
        if (const auto* f = std::get_if<float>(&answer)) return static_cast<T>(*f);
    }
    Log::Warning("host method {0} answered {1}; the fallback is used", method, KindName(answer));
    return fallback;
}

// The ASCII ranges are spelled out so that the locale has no influence on what counts as a letter.
bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// Why a callback's text cannot be trusted, or null: too long, not UTF-8, or holding control
/// characters.
const char* TextProblem(std::string_view s) {
    // The limit counts bytes, not characters, and comes first so that an overlong text is not
    // decoded at all.
    if (s.size() > kMaxCallbackText) return "is too long";
    for (size_t i = 0; i < s.size();) {
        uint32_t c = 0;
        // The decoder moves i forward itself, which is why the loop has no step of its own.
        if (!TryNextCodepoint(s, i, c)) return "is not UTF-8";
        // Tabs and line breaks fall under this too.
        if (c < 0x20 || c == 0x7f) return "holds a control character";
    }
    return nullptr;
}

using CallbackMethod = void (*)(const std::optional<std::string>&);

// A host can reach by name just the methods listed here, so a new callback needs an entry. The
// lambdas capture nothing and so convert to plain function pointers. The ad callbacks get an empty
// text for a null, while OnPurchaseSuccess receives the optional itself because it treats null as
// no purchase.
CallbackMethod FindCallback(std::string_view method) {
    struct Entry {
        std::string_view name;
        CallbackMethod call;
    };
    static const Entry table[] = {
        {"OnPurchaseSuccess", [](const std::optional<std::string>& a) { Platform::OnPurchaseSuccess(a); }},
        {"InterstitialClosedCallBack",
         [](const std::optional<std::string>& a) { Platform::InterstitialClosedCallBack(a.value_or("")); }},
        {"VideoAdsClosedCallBack",
         [](const std::optional<std::string>& a) { Platform::VideoAdsClosedCallBack(a.value_or("")); }},
        {"VideoAdsSkippedCallBack",
         [](const std::optional<std::string>& a) { Platform::VideoAdsSkippedCallBack(a.value_or("")); }},
        {"VideoAdsReadyCallBack",
         [](const std::optional<std::string>& a) { Platform::VideoAdsReadyCallBack(a.value_or("")); }},
    };
    for (const Entry& e : table)
        if (e.name == method) return e.call;
    return nullptr;
}

}  // namespace

// --- The bridge object ---

Platform* Platform::Instance() {
    // Returns null when no scene is active, so callers must check. An existing object or component
    // is used before a new one is made; instance_ is set by Awake, not here.
    if (instance_) return instance_;
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    GameObject* go = scene->Find(kObjectName);
    if (!go) go = scene->CreateGameObject(std::string(kObjectName));
    Platform* found = go->GetComponent<Platform>();
    return found ? found : go->AddComponent<Platform>();
}

void Platform::Awake() {
    if (instance_ && instance_ != this) {
        Log::Warning("There is already an instance created ({0}). Destroying new one.",
                     instance_->gameObject().name());
        // The whole object goes, not just this component. The return keeps the duplicate from
        // replacing instance_ or running Init again.
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    Init();
}

void Platform::OnDestroy() {
    // A duplicate that is destroyed must leave the pointer to the first bridge alone.
    if (instance_ == this) instance_ = nullptr;
}

void Platform::OnApplicationQuit() {
    if (instance_ != this) return;
    gameObject().scene().Destroy(&gameObject());
    instance_ = nullptr;
}

void Platform::InstallHost(std::shared_ptr<PlatformHost> host) { installed_ = std::move(host); }

void Platform::Init() {
    // A host already adopted stays: one installed later is used only after Reset and another Init.
    if (!currentActivity_) currentActivity_ = installed_;
    // The tier and the gameplay group are asked of the host on their first query.
    QualityHost quality;
    quality.GetPhoneQuality = [] { return GetPhoneQuality(); };
    quality.GetPhoneModel = [] { return GetPhoneModel(); };
    quality.Is32Bit = [] { return CPUABI_is_32(); };
    quality.Is64Bit = [] { return CPUABI_is_64(); };
    // The one model known to draw instanced copies wrongly.
    quality.InstancingBlockedModels = {"Nexus 10"};
    QualityManager::SetHost(std::move(quality));
    // Group A is handed over as 0 and group B as 1.
    ABTest::SetHost([] { return GetABType() == ABType::B ? 1 : 0; });
}

// The bridge object and instance_ are left in place, so a new host needs InstallHost and then Init
// before calls reach it.
void Platform::Reset() {
    installed_.reset();
    currentActivity_.reset();
    videoADType_ = VideoADType::GainTime;
    videoRequest_ = VideoRequest();
    interstitialType = 0;
    _isHidedFakeLoading = false;
    onPurcasePackageSuccess.clear();
    queue_.clear();
}

// --- Callbacks ---

void Platform::SendMessage(std::string_view object, std::string_view method,
                           std::optional<std::string> argument) {
    if (object != kObjectName) {
        Log::Warning("host callback for object '{0}', not '{1}': dropped", object, kObjectName);
        return;
    }
    // Checked before the lookup so that the next warning can print the name; this one gives only
    // its length.
    if (!IsName(method)) {
        Log::Warning("host callback with a malformed method name ({0} bytes): dropped", method.size());
        return;
    }
    if (!FindCallback(method)) {
        Log::Warning("host callback {0} is not a method of the bridge: dropped", method);
        return;
    }
    // A null argument has no text to check and is queued as null.
    if (argument)
        if (const char* problem = TextProblem(*argument)) {
            Log::Warning("host callback {0}: its text {1}: dropped", method, problem);
            return;
        }
    // The queue has no lock, so queueing and delivery rely on running on the same thread. Only the
    // name is stored; delivery looks the method up again.
    queue_.push_back({std::string(method), std::move(argument)});
}

void Platform::DeliverCallbacks() {
    // Swapped out first: a callback that makes the host call back waits for the next frame.
    delivering_.swap(queue_);
    for (const HostCallback& c : delivering_)
        if (CallbackMethod call = FindCallback(c.method)) call(c.argument);
    // Leaves this vector empty for the next swap, which would otherwise put delivered callbacks
    // back into the queue. The two vectors trade their buffers, so the capacity is reused.
    delivering_.clear();
}

void Platform::OnPurchaseSuccess(const std::optional<std::string>& skuId) {
    if (!skuId) return;
    // Runs before the table lookup, so listeners also hear products the store does not know. A
    // listener must not register or unregister here, as that would change the vector during the
    // loop.
    for (const auto& listener : onPurcasePackageSuccess) listener(*skuId);
    const auto* product =
        std::find_if(coinSkus.begin(), coinSkus.end(), [&](const CoinSku& c) { return c.sku == *skuId; });
    if (product == coinSkus.end()) {
        Log::Warning("purchase of '{0}', which is not a product of the store: nothing changes", *skuId);
        return;
    }
    // Purchases only ever switch ads off: "coin_499" sends setAdsFree with true, while "coin_199"
    // leaves the state as it is.
    if (product->adsFree) SetAdsFree(true);
}

void Platform::InterstitialClosedCallBack(const std::string&) {
    if (AdsController* ads = AdsController::Instance()) ads->IsPlayInterstitial = false;
}

// The counted kind comes from the last SetVideoRequest; the host's text is ignored.
void Platform::VideoAdsClosedCallBack(const std::string&) {
    if (IVideoADCallBack* view = OpenVideoView()) view->OnVideoADClosed();
    // Counted even when the view that asked has closed meanwhile.
    FlurryManager::VideoSuccess(AdsKindOf(videoADType_));
}

// Unlike a watched video, a skipped one sends no analytics event.
void Platform::VideoAdsSkippedCallBack(const std::string&) {
    if (IVideoADCallBack* view = OpenVideoView()) view->OnVideoADSkipped();
}

void Platform::VideoAdsReadyCallBack(const std::string&) {}

void Platform::RegisterOnPurchaseListener(std::function<void(const std::string&)> listener) {
    onPurcasePackageSuccess.push_back(std::move(listener));
}

void Platform::UnRegisterOnPurchaseListener() { onPurcasePackageSuccess.clear(); }

// Call this before ShowVideoAds, which counts the purpose stored here. A new request replaces the
// previous one, so only the latest view is answered. The callback is a plain pointer guarded by
// the view's weak reference, so it must not outlive that view.
void Platform::SetVideoRequest(VideoADType type, Component* view, IVideoADCallBack* callback) {
    videoADType_ = type;
    videoRequest_ = {WeakRef<Component>(view), callback};
}

IVideoADCallBack* Platform::OpenVideoView() {
    Component* view = videoRequest_.view.Get();
    // A view that is disabled or waiting for destruction counts as closed, even though the
    // reference still finds it.
    if (!view || view->IsPendingDestroy() || !view->isActiveAndEnabled()) return nullptr;
    return videoRequest_.callback;
}

// --- Host methods ---

void Platform::ShowAdsBanner() { Call("internalShowAdsBanner"); }
bool Platform::IsBannerAdsReady() { return Ask<bool>("internalBannerAdsReady", false); }
void Platform::HideAdsBanner() { Call("internalHideAdsBanner"); }

void Platform::ShowAdsInterstitial() {
    if (!currentActivity()) return;
    Call("internalShowAdsInterstitial");
    // Counts the request: the host's answer to the call is not looked at.
    FlurryManager::InterstitialShow();
}

bool Platform::IsInterstitialAdsReady() { return Ask<bool>("internalIsInterstitialAdsReady", false); }

void Platform::ShowVideoAds() {
    if (!currentActivity()) return;
    Call("internalShowVideoAds");
    FlurryManager::VideoShow(AdsKindOf(videoADType_));
}

bool Platform::IsVideoAdsReady() { return Ask<bool>("internalIsVideoAdsReady", false); }
bool Platform::IsAdsFree() { return Ask<bool>("internalIsAdsFree", false); }
void Platform::SetAdsFree(bool adsFree) { Call("setAdsFree", {adsFree}); }

void Platform::CreateBilling() {
    std::string skus;
    // The first product gets no separator, giving "coin_199#coin_499#..." in table order.
    for (const CoinSku& c : coinSkus) skus += (skus.empty() ? "" : "#") + std::string(c.sku);
    Call("internalCreateBilling", {skus});
}

void Platform::Billing(const std::string& sku) { Call("internalBilling", {sku}); }

void Platform::FlurryLogEventMap(const std::string& title, const std::string& name,
                                 const std::string& value) {
    Call("flurryLogEventMap", {title, name, value});
}

void Platform::FlurryLogEvent(const std::string& name) { Call("flurryLogEvent", {name}); }

void Platform::HideFakeLoading() {
    if (_isHidedFakeLoading) return;
    // Raised without a host as well; Reset lowers it again.
    _isHidedFakeLoading = true;
    Call("internalHideFakeLoading");
}

void Platform::Rating() { Call("internalRating"); }
void Platform::ClearNotificationAlarm() { Call("clearNotification"); }
void Platform::SetNotificationAlarm() { Call("setNotificationAlarm"); }
void Platform::SetNotificationStatus(bool on) { Call("setNotificationStatus", {on}); }
bool Platform::IsNotificationOn() { return Ask<bool>("isNotificationOn", true); }
std::string Platform::GetPhoneModel() { return Ask<std::string>("getModel", std::string()); }
int32_t Platform::GetPhoneQuality() { return Ask<int32_t>("getPhoneQuality", 200); }
// An answer other than 1 or 2 makes both CPUABI_is_32 and CPUABI_is_64 false.
int32_t Platform::GetCPUABI() { return Ask<int32_t>("getCPUABI", 1); }
// The negative fallback makes BannerBGAdapt::Start return early and leave its strip unchanged.
float Platform::GetScreenDensity() { return Ask<float>("getScreenDensity", -1.0f); }

ABType Platform::GetABType() {
    if (!currentActivity()) return ABType::B;
    // Only an answer that reads as 0 gives A; one of the wrong kind falls back to 1 and so to B.
    return Ask<int32_t>("getCurrentABType", 1) != 0 ? ABType::B : ABType::A;
}

int64_t Platform::GetPhoneMemory() { return Ask<int64_t>("getPhoneMemory", 400); }
int32_t Platform::GetAPILevel() { return Ask<int32_t>("getAPILevel", 20); }
int64_t Platform::GetServerTime() { return Ask<int64_t>("internalGetServerTime", -1); }
int64_t Platform::GetTimeLeft() { return Ask<int64_t>("internalGetTimeLeft", -1); }
void Platform::ToastLong(const std::string& text) { Call("showToastLong", {text}); }
void Platform::ToastShort(const std::string& text) { Call("showToastShort", {text}); }

void Platform::ShareImage(const std::string& imagePath, const std::string& text, int32_t extraData) {
    Call("shareImage", {imagePath, text, extraData});
}

void Platform::Vibrate(int64_t milliseconds, int32_t amplitude) {
    Call("vibrate", {milliseconds, amplitude});
}
void Platform::PlatformTest() { Call("platformTest"); }

// --- Screenshot ---

int64_t Platform::FileTimeNow() {
    using namespace std::chrono;
    // Ticks from 1601-01-01 to the Unix epoch.
    constexpr int64_t kEpochTicks = 116444736000000000;
    // Nanoseconds divided by 100 are ticks, so one second after the Unix epoch gives
    // 116444736000000000 + 10000000 = 116444736010000000.
    return kEpochTicks + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

namespace {

// Passes the result from the capture callback to the waiting sequence. The image counts only when
// done is set and error is empty.
struct Shot {
    bool done = false;
    PixelImage image;
    std::string error;
};

/// Writes the photo into the data folder; its path, or empty with the reason logged.
std::string WritePhoto(const Shot& shot) {
    // The error text also steers the flow: a failed capture skips the writing, and otherwise the
    // folder and PNG steps fill it in when they fail.
    std::string error = shot.error;
    if (error.empty()) {
        if (auto file =
                FileInFolder(CurrentDataFolder(), std::to_string(Platform::FileTimeNow()) + ".png", &error))
            if (WritePng(shot.image, file->string(), &error, 3)) return file->string();
    }
    Log::Error("no photo of the screen: {0}", error);
    return {};
}

}  // namespace

// The callbacks are taken by value, so they live in the coroutine frame and are still there after
// the wait.
Sequence Platform::TakeScreenshot(std::function<void()> onStart,
                                  std::function<void(const std::string&)> onFinish) {
    if (onStart) onStart();
    // Shared with the capture callback, which may still run after the sequence has been dropped
    // and then needs a live Shot to write to.
    auto shot = std::make_shared<Shot>();
    // The frame is read once it is drawn, as the player sees it.
    ScreenCapture::Request([shot](const PixelImage* image, const std::string& why) {
        // Set on failure too, since the wait below ends on this flag alone.
        shot->done = true;
        if (image)
            shot->image = *image;
        else
            shot->error = why;
    });
    // The predicate holds a plain pointer: the coroutine frame's `shot` keeps the state alive.
    const Shot* state = shot.get();
    co_await Until{[state] { return state->done; }};
    // The pixels are already copied by now, so the toast does not appear in the photo.
    ToastLong(std::string(kPhotoToast));
    const std::string path = WritePhoto(*shot);
    // Called on failure as well, with the empty path from WritePhoto.
    if (onFinish) onFinish(path);
}

}  // namespace mobtown
