/*
 * Builds a small scene that runs adverts from the asking to the reward. BuildAdsSandbox starts the
 * platform first, then lays out the texts and the button and hands them to a VideoOffer. The offer
 * asks AdsController for a video and passes itself as the callback, so the end arrives in
 * OnVideoADClosed or OnVideoADSkipped, which set the status and the time of the next automatic
 * ask. Its Update uses the text and button pointers unchecked, so they must be set before the
 * first frame.
 */
#include "content/scenarios/AdsSandbox.h"

#include <filesystem>
#include <string>

#include "content/platform/DesktopPlatform.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/AdsController.h"
#include "game/platform/Platform.h"
#include "game/round/GameStatics.h"

namespace mobtown::content {
namespace {

constexpr int kVideoCoins = 150;

// With no size delta and no offset the rectangle fills exactly the box between its anchors,
// whatever the window size. Anchors {0.05, 0.82} and {0.95, 0.95} cover 90% of the parent's width
// and 13% of its height.
RectTransform* Place(Scene& scene, Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    RectTransform* rt = RectTransform::Create(scene, name, &parent);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Text* Label(Scene& scene, Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, float size) {
    auto* text = Place(scene, parent, name, anchorMin, anchorMax)->gameObject().AddComponent<Text>();
    text->fontSize = size;
    text->color = {0.12f, 0.12f, 0.2f, 1};
    text->alignment = TextAlignment::MiddleCenter;
    text->wrap = true;
    return text;
}

// The offer: a video button granting coins when the video is watched, D for an interstitial and S
// for a photo of the screen.
class VideoOffer : public Component, public IVideoADCallBack {
public:
    Text* coinsText = nullptr;
    Text* statusText = nullptr;
    Button* button = nullptr;
    bool asksByItself = false;
    int coins = 0;

    // Does nothing while no video is ready. The status is written before the call, so an answer
    // that came during it would not be overwritten.
    void Ask() {
        if (!AdsController::IsVideoAdsOK()) return;
        statusText->text = "Video asked for";
        AdsController::PlayVideoAds(VideoADType::GainCoin, this);
    }
    // This is the one place where coins are granted. The three seconds run on real time and matter
    // only when the offer asks by itself.
    void OnVideoADClosed() override {
        coins += kVideoCoins;
        statusText->text = "Watched: +" + std::to_string(kVideoCoins) + " coins";
        nextAsk_ = Time::realtimeSinceStartup() + 3;
    }
    void OnVideoADSkipped() override {
        statusText->text = "Skipped: no reward";
        nextAsk_ = Time::realtimeSinceStartup() + 3;
    }
    void Update() override {
        if (Input::GetKeyDown(Key::Space)) Ask();
        if (Input::GetKeyDown(Key::D)) {
            AdsController* ads = AdsController::Instance();
            // The text is chosen before PlayInterstitial runs, so it tells how things stood when
            // the key was pressed.
            statusText->text =
                ads->ShouldPlayInterstitial() ? "Interstitial" : "No interstitial in the first 30 s";
            ads->PlayInterstitial();
        }
        // The sequence runs on this component, whose pointer the second callback uses. An empty
        // path means that no photo was made; otherwise only the file name is shown, without its
        // folder.
        if (Input::GetKeyDown(Key::S))
            StartSequence(
                *this, Platform::TakeScreenshot(
                           [] {},
                           [this](const std::string& path) {
                               statusText->text =
                                   path.empty() ? "No photo"
                                                : "Photo: " + std::filesystem::path(path).filename().string();
                           }));
        if (asksByItself && Time::realtimeSinceStartup() >= nextAsk_) {
            // The far-off time stops a new ask in each frame while the video runs. It is set
            // before Ask so that it cannot overwrite the time a callback sets.
            nextAsk_ = Time::realtimeSinceStartup() + 1e9;
            Ask();
        }
        button->SetInteractable(AdsController::IsVideoAdsOK());
        coinsText->text = std::to_string(coins) + " coins";
    }

private:
    double nextAsk_ = 1;
};

}  // namespace

void BuildAdsSandbox(Scene& scene, const AppOptions& options) {
    ResetGameStatics();
    StartPlatform(scene, options);
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 0.95f, 1};

    Canvas* canvas = Canvas::Create(scene, "Offer", 10);
    Transform& root = canvas->rectTransform();
    auto* offer = scene.CreateGameObject("VideoOffer")->AddComponent<VideoOffer>();
    // The same condition makes the demo host's card answer by itself, so asking and answering both
    // go on without a player.
    offer->asksByItself = options.autoplay || options.headless;
    Label(scene, root, "Title", {0.05f, 0.82f}, {0.95f, 0.95f}, 44)->text = "Adverts";
    offer->coinsText = Label(scene, root, "Coins", {0.05f, 0.7f}, {0.95f, 0.8f}, 36);
    offer->statusText = Label(scene, root, "Status", {0.05f, 0.58f}, {0.95f, 0.68f}, 26);
    offer->statusText->text = "Take the offer below";
    Label(scene, root, "Help", {0.05f, 0.08f}, {0.95f, 0.28f}, 22)->text =
        "Space or the button: a rewarded video. D: an interstitial (none in the first 30 s of play). S: a "
        "photo of the screen into the data folder.";
    auto* face =
        Place(scene, root, "VideoButton", {0.15f, 0.38f}, {0.85f, 0.5f})->gameObject().AddComponent<Image>();
    offer->button = face->gameObject().AddComponent<Button>();
    offer->button->targetGraphic = face;
    offer->button->colors.normal = {0.95f, 0.55f, 0.2f, 1};
    offer->button->colors.highlighted = {1, 0.65f, 0.3f, 1};
    // The button keeps a plain pointer to the offer, so the offer must not be destroyed before the
    // button.
    offer->button->onClick = [offer] { offer->Ask(); };
    Label(scene, face->gameObject().transform(), "Label", {0, 0}, {1, 1}, 28)->text =
        "Watch a video: +" + std::to_string(kVideoCoins) + " coins";
}

}  // namespace mobtown::content
