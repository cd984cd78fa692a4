/*
 * Redraws the slots from the current key count on each KeyCountChange message, and once on
 * enabling, because changes made while it was not listening would otherwise be missed.
 */
#include "game/ui/RewardKeyUI.h"

#include <algorithm>

#include "game/core/Messenger.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/RewardKey.h"

namespace mobtown {

void RewardKeyUI::OnKeyCountChange() {
    const int held = RewardKey::KeyCount();
    for (size_t i = 0; i < keyToggle.size(); ++i)
        if (ToggleActive* slot = keyToggle[i].Get()) slot->SetIsOn(static_cast<int>(i) < held);
}

RectTransform* RewardKeyUI::GetCurrentKeyRect() {
    if (keyToggle.empty()) return nullptr;
    // With three slots, one key held gives index 1 and three held are capped to index 2. The empty
    // check above keeps size() - 1 from wrapping.
    const size_t at = std::min(static_cast<size_t>(RewardKey::KeyCount()), keyToggle.size() - 1);
    ToggleActive* slot = keyToggle[at].Get();
    return slot ? slot->mRectTransform() : nullptr;
}

void RewardKeyUI::OnEnable() {
    Messenger::AddListener(MsgType::KeyCountChange, this, &RewardKeyUI::OnKeyCountChange);
    OnKeyCountChange();
}

void RewardKeyUI::OnDisable() {
    Messenger::RemoveListener(MsgType::KeyCountChange, this, &RewardKeyUI::OnKeyCountChange);
}

}  // namespace mobtown
