// The boards after a round: the rank board and the death menu (files of their own), and the
// chest room and progress reward, which only pass on for now and show a plain card meanwhile.
#include "content/ui/ViewKit.h"
#include "content/views/BoardParts.h"
#include "content/views/Views.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/ProgressReward.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {

namespace {

namespace P = UIPalette;
namespace K = ViewKit;

template <typename View>
void Card(GameObject& root, const char* title, const char* icon) {
    BoardParts::Backdrop(root, P::Backdrop);
    root.AddComponent<View>();
    K::Icon(root.transform(), icon, {0, 60}, 120);
    K::Label(root.transform(), title, {0, -50}, {440, 50}, 36, P::Paper);
}

}  // namespace

void RegisterBoardViews() {
    RegisterRankboardView();
    RegisterDeadMenuView();
    Templates::Register("UI/" + UIInfo::ChestRoom.path,
                        [](GameObject& root) { Card<ChestRoom>(root, "Chest room", "Icon/Key"); });
    Templates::Register("UI/" + UIInfo::ProgressReward.path,
                        [](GameObject& root) { Card<ProgressReward>(root, "Progress", "Icon/Gift"); });
}

}  // namespace mobtown::content
