// The main menu's two small pop-ups: "Quit the game?" ("View/QuitMenu", from the back key) and
// the sound and music switches ("View/SettingMenu").
#include <functional>
#include <string_view>

#include "content/ui/ViewKit.h"
#include "content/views/MenuTemplates.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/QuitMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

// Builds the quit question. Both buttons go through the view, which holds the actual quit as a
// function.
void BuildQuitMenu(GameObject& root) {
    RectTransform& body = K::PopBody(root, {420, 260});
    auto* view = root.AddComponent<QuitMenu>();
    // The view is handed the way to quit, so this is the one place here that ties the pop-up to
    // the application. It must be set before QuitGame can have its effect.
    view->quitApplication = [] { App::RequestQuit(); };
    K::Label(body, "Quit the game?", {0, 62}, {380, 50}, 32, P::Ink);
    AnimButton& quit = K::Button(body, "Quit", "Quit", {-100, -48}, {180, 70}, P::Decline);
    quit.onClick = [view] { view->QuitGame(); };
    view->QuitButton = &quit;
    AnimButton& cancel = K::Button(body, "Cancel", "Stay", {100, -48}, {180, 70}, P::Accept);
    cancel.onClick = [view] { view->OnCloseButtonClick(); };
}

// A switch row: an icon, a name and a button that reads "On" or "Off" (and changes colour).
ToggleActive& SwitchRow(RectTransform& body, GameObject& root, float y, const char* name, const char* onIcon,
                        const char* offIcon, std::function<void()> click, Selectable** button) {
    // Both icons take the same place; the toggle below decides which one shows.
    Image& on = K::Icon(body, onIcon, {-150, y}, 44);
    Image& off = K::Icon(body, offIcon, {-150, y}, 44);
    // Compared as text, because comparing two const char pointers would compare addresses. Music
    // passes "Icon/Music" twice, so its off icon drops to 30% opacity; Sound has an off icon of
    // its own, which keeps full strength.
    if (std::string_view(offIcon) == onIcon) off.color = Color{1, 1, 1, 0.3f};  // the same icon, faded
    K::Label(body, name, {-40, y}, {150, 44}, 28, P::Ink, TextAlignment::MiddleLeft);
    // The caption is empty because the two faces, each as large as the button, carry the words.
    AnimButton& flip = K::Button(body, name, "", {120, y}, {130, 60}, P::Accept);
    flip.onClick = std::move(click);
    // Two faces on the button: green "On" and grey "Off".
    Image& onFace = K::Panel(flip.rectTransform(), "On", {0, 0}, {130, 60}, P::Accept);
    // The faces cover the whole button, so they are left out of pointer hits to keep presses for
    // the button itself.
    onFace.raycastTarget = false;
    K::Label(onFace.rectTransform(), "On", {0, 2}, {130, 56}, 28, P::Paper);
    Image& offFace = K::Panel(flip.rectTransform(), "Off", {0, 0}, {130, 60}, P::Hex(0x7A8494));
    offFace.raycastTarget = false;
    K::Label(offFace.rectTransform(), "Off", {0, 2}, {130, 56}, 28, P::Paper);
    // The toggle sits on the pop-up's root, not on the row, so the root carries one for each row.
    // Keep the returned reference to tell them apart; a lookup by type could not.
    auto* toggle = root.AddComponent<ToggleActive>();
    toggle->actives = {&on.gameObject(), &onFace.gameObject()};
    toggle->deactives = {&off.gameObject(), &offFace.gameObject()};
    *button = &flip;
    // No state is chosen here; the caller passes the toggle on to the view.
    return *toggle;
}

// Builds the settings pop-up from two switch rows. Each row reports its click to the view and
// gives back the toggle through which the view can change its look.
void BuildSettingMenu(GameObject& root) {
    RectTransform& body = K::PopBody(root, {420, 360});
    auto* view = root.AddComponent<SettingMenu>();
    K::Label(body, "Settings", {0, 130}, {300, 50}, 34, P::Ink);
    Selectable* sound = nullptr;
    Selectable* music = nullptr;
    // The rows' centres are 78 units apart (48 and -30) and the buttons are 60 high, which leaves
    // a gap of 18 between them.
    view->SoundToggle = &SwitchRow(
        body, root, 48, "Sound", "Icon/Sound", "Icon/SoundOff", [view] { view->OnSoundToggleClick(); },
        &sound);
    view->MusicToggle = &SwitchRow(
        body, root, -30, "Music", "Icon/Music", "Icon/Music", [view] { view->OnMusicToggleClick(); }, &music);
    // Must follow the SwitchRow call for sound, which fills this pointer; before that it is null.
    view->SoundButton = sound;
    AnimButton& done = K::Button(body, "Done", "Done", {0, -122}, {200, 66}, P::Blue);
    done.onClick = [view] { view->OnCloseButtonClick(); };
}

}  // namespace

void RegisterMenuSmallPops() {
    Templates::Register("UI/" + UIInfo::QuitMenu.path, BuildQuitMenu);
    Templates::Register("UI/" + UIInfo::SettingMenu.path, BuildSettingMenu);
}

}  // namespace mobtown::content
