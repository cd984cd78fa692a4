// The death menu's template: a skull, who ate the crowd, the final place, the experience, and the
// Restart and Main menu buttons, revealed one part after another.
#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "content/views/BoardParts.h"
#include "content/views/Views.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/DeadMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;
namespace B = BoardParts;

// One part of the reveal: it pops in when its turn comes.
RectTransform& Part(Transform& root, DeadMenu& menu, const char* name, Vec2 at, Vec2 size) {
    RectTransform& part = K::Rect(root, name, at, size);
    // The order of the Part calls is the order of showAnims: Eaten, Killer, Place, Reward,
    // Buttons. Moving a call therefore changes the reveal as well as the drawing order. Clips
    // turns automatic playing off, so each part waits to be started.
    menu.showAnims.push_back(&B::Clips(part.gameObject(), {B::ScaleClip("ScaleShow", 0.4f, 1, 0.2f)}));
    return part;
}

void BuildDeadMenu(GameObject& root) {
    B::Backdrop(root, P::Hex(0x32233A));
    // Added before the parts, because Part appends each part's animation to this component.
    auto* menu = root.AddComponent<DeadMenu>();
    Transform& t = root.transform();

    // The parts are stacked by hand around the middle of the screen. Eaten covers y 190 to 410 and
    // Killer 66 to 166, so making one taller means moving its neighbours.
    RectTransform& head = Part(t, *menu, "Eaten", {0, 300}, {460, 220});
    K::Icon(head, "Icon/Skull", {0, 36}, 130);
    K::Label(head, "Your crowd was eaten!", {0, -72}, {460, 50}, 34, P::Paper);

    RectTransform& killer = Part(t, *menu, "Killer", {0, 116}, {460, 100});
    K::Label(killer, "Eaten by", {0, 26}, {300, 32}, 22, P::Silver);
    Text& name = K::Label(killer, "", {0, -16}, {440, 48}, 36, P::Orange);
    // The name is shown as plain text, so markup characters in it are not read as formatting.
    name.richText = false;
    menu->KillerNameText = &name;

    RectTransform& place = Part(t, *menu, "Place", {0, -40}, {460, 130});
    K::Label(place, "Your place", {0, 40}, {300, 32}, 22, P::Silver);
    menu->RankText = &K::Label(place, "", {0, -16}, {240, 76}, 68, P::Gold);

    RectTransform& reward = Part(t, *menu, "Reward", {0, -172}, {300, 84});
    Image& pill = K::Panel(reward, "Pill", {0, 12}, {300, 56}, P::Hex(0x16202F));
    pill.sprite = UISprites::Get("UI/Pill");
    menu->RewardEXText = &K::Label(pill.rectTransform(), "", {0, 1}, {280, 44}, 28, P::Paper);
    K::Label(reward, "experience, paid on Restart", {0, -32}, {300, 24}, 16, P::Silver);

    RectTransform& buttons = Part(t, *menu, "Buttons", {0, -350}, {460, 200});
    // Restart covers y 0 to 92 inside its part and Main menu -88 to -24, which leaves 24 units
    // between the two buttons.
    AnimButton& restart = K::Button(buttons, "Restart", "Restart", {0, 46}, {320, 92}, P::Accept);
    K::Icon(restart.rectTransform(), "Icon/ArrowRight", {124, 2}, 34);
    // The pointer is captured by value, since the local variable is gone when this function
    // returns.
    restart.onClick = [menu] { menu->OnRestartButtonClick(); };
    menu->RestartBtn = &restart;
    AnimButton& home = K::Button(buttons, "MainMenu", "Main menu", {0, -56}, {240, 64}, P::Blue);
    home.onClick = [menu] { menu->ToMainMenu(); };
    menu->MainMenuBtn = &home;
}

}  // namespace

// The template's name is the view's path from UIInfo behind the "UI/" prefix.
void RegisterDeadMenuView() { Templates::Register("UI/" + UIInfo::DeadMenu.path, BuildDeadMenu); }

}  // namespace mobtown::content
