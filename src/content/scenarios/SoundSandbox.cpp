/*
 * Steps through the sound types on a timer while the music plays. The builder creates the audio
 * manager and a tour component; the component counts unscaled time and at each gap plays the next
 * type and names it on the label, then shows the music alone and finally may ask the app to quit.
 */
#include "content/scenarios/SoundSandbox.h"

#include <fmt/format.h>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenText.h"
#include "game/data/DataManager.h"
#include "game/platform/AudioManager.h"
#include "game/round/GameStatics.h"

namespace mobtown::content {
namespace {

class SoundTour : public Component {
public:
    ScreenText* label = nullptr;
    bool endsTheRun = true;

    void Update() override {
        waited_ += Time::unscaledDeltaTime();
        if (waited_ < kSoundTourGap) return;
        waited_ = 0;
        AudioManager* audio = AudioManager::Instance();
        if (next_ < DataEnumCount(SoundType{})) {
            // Stepping the index here makes the label count from one: type 0 reads as 1 of the
            // total.
            const auto type = static_cast<SoundType>(next_++);
            const SoundData* table = DataManager::SoundData();
            const SoundClip* entry = table ? table->GetSoundClip(type) : nullptr;
            label->text = fmt::format("{} / {}: {} ({})", next_, DataEnumCount(SoundType{}), ToString(type),
                                      entry ? entry->clip : "no clip");
            if (audio) audio->PlaySound(type);
        } else if (next_++ == DataEnumCount(SoundType{})) {
            // The increment in the condition moves the index past the count, so this branch runs
            // once and the next gap reaches the quit.
            label->text = "the music";
        } else if (endsTheRun) {
            App::RequestQuit();
        }
    }

private:
    float waited_ = 0;
    int next_ = 0;
};

}  // namespace

void BuildSoundSandbox(Scene& scene, const AppOptions& options) {
    ResetGameStatics(App::Seed());
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.16f, 0.18f, 0.3f, 1};
    AudioManager* audio = scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    audio->PlayBGM();
    GameObject* tour = scene.CreateGameObject("SoundTour");
    auto* tourer = tour->AddComponent<SoundTour>();
    // Update writes through this pointer unchecked, so it must be set before the first gap ends.
    tourer->label = tour->AddComponent<ScreenText>();
    tourer->label->text = "the music";
    tourer->endsTheRun = !options.frames;
}

}  // namespace mobtown::content
