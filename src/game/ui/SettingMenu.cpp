/*
 * Flips the sound and music switches held by AudioManager and redraws both toggles from there
 * after each accepted click, so the pop-up has no state of its own to keep in step.
 */
#include "game/ui/SettingMenu.h"

#include "game/foundation/ToggleActive.h"
#include "game/platform/AudioManager.h"
#include "game/ui/ViewFocus.h"

namespace mobtown {

void SettingMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    PanelAnimView::OnEnter(parm, enterFinish);
    Show();
    ViewFocus::Focus(SoundButton.Get());
}

void SettingMenu::OnSoundToggleClick() {
    if (!canInteraction) return;
    AudioManager::SetSoundOn(!AudioManager::SoundOn());
    Show();
}

void SettingMenu::OnMusicToggleClick() {
    if (!canInteraction) return;
    // The switch is static and changes even without an instance; the instance is needed just to
    // start or stop playback.
    AudioManager* audio = AudioManager::Instance();
    if (AudioManager::MusicOn()) {
        AudioManager::SetMusicOn(false);
        if (audio) audio->StopBGM();
    } else {
        AudioManager::SetMusicOn(true);
        if (audio) audio->PlayBGM();
    }
    Show();
}

void SettingMenu::Show() {
    if (ToggleActive* music = MusicToggle.Get()) music->SetIsOn(AudioManager::MusicOn());
    if (ToggleActive* sound = SoundToggle.Get()) sound->SetIsOn(AudioManager::SoundOn());
}

}  // namespace mobtown
