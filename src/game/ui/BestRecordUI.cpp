/*
 * Writes the stored best record into the label each time the component is enabled.
 */
#include "game/ui/BestRecordUI.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/progression/UserLocalData.h"

namespace mobtown {

void BestRecordUI::OnEnable() {
    if (Text* text = RecordText.Get()) text->text = fmt::format("X{0}", UserLocalData::BestRecord());
}

}  // namespace mobtown
