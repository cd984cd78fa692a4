#include "game/ui/RankItem.h"

#include <string_view>

#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

namespace {
/// Room kept in a row's name text: every crowd's name passes through the rows as places change,
/// and a longer one than the row held before must not allocate in the middle of a round.
constexpr size_t kNameRoom = 64;

// Rows are refreshed every frame: a text is written only when it changed.
void SetText(const WeakRef<Text>& label, std::string_view text, size_t room = 0) {
    Text* t = label.Get();
    if (!t || t->text == text) return;
    if (t->text.capacity() < room) t->text.reserve(room);
    t->text = text;
}
}  // namespace

void RankItem::Show(const LooterBellWether& bellWether, int rank) {
    SceneObjectExtension::SmartSetActive(gameObject(), true);
    SetText(playerNameText, bellWether.PlayerName, kNameRoom);
    SetText(bodyCountText, GameUtility::NumberToString(bellWether.TotalSize()));
    if (rankText) SetText(rankText, GameUtility::GetRankStr(rank));
    ChangeShow(bellWether.GroupID == 0);
}

void RankItem::Hide() { SceneObjectExtension::SmartSetActive(gameObject(), false); }

void RankItem::ChangeShow(bool sp) {
    for (const auto& go : specialGOs) SceneObjectExtension::SmartSetActive(go.Get(), sp);
    for (const auto& go : normalGOs) SceneObjectExtension::SmartSetActive(go.Get(), !sp);
}

}  // namespace mobtown
