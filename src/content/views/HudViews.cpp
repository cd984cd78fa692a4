// The in-round HUD's template: the view and its parts (HudParts.h).
#include "content/views/HudParts.h"
#include "content/views/Views.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIInfo.h"

namespace mobtown::content {

namespace {

void BuildGameMenu(GameObject& root) {
    auto* menu = root.AddComponent<GameMenu>();
    Transform& t = root.transform();
    // Back to front: what slides in or pops up draws over the read-outs.
    HudParts::Ranking(t);
    HudParts::TopBar(t, *menu);
    HudParts::FingerGuide(t, *menu);
    HudParts::Boards(t, *menu);
    HudParts::Panels(t, *menu);
}

}  // namespace

namespace HudParts {

RectTransform& Pin(RectTransform& rt, Vec2 anchor, Vec2 at) {
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(at);
    return rt;
}

}  // namespace HudParts

void RegisterHudViews() { Templates::Register("UI/" + UIInfo::GameMenu.path, BuildGameMenu); }

}  // namespace mobtown::content
