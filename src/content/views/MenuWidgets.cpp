/*
 * Builds two small panels, each with its labels and the game component that drives them, and
 * returns that component. Both builders switch the panel off before adding the component and on
 * again once its pointers are set, so it never wakes half wired.
 */
#include "content/views/MenuWidgets.h"

#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BestRecordUI.h"
#include "game/ui/NameModify.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

NameModify& BuildNameField(Transform& parent, Vec2 at) {
    Image& field = K::Panel(parent, "NameField", at, {264, 58}, P::Panel);
    RectTransform& rt = field.rectTransform();
    K::Label(rt, "Name", {-92, 0}, {64, 40}, 18, P::Silver);
    Text& name = K::Label(rt, "", {32, 0}, {176, 44}, 24, P::Blue, TextAlignment::MiddleLeft);
    // Takes the same place and size as the typed text, so the hint stands exactly where the name
    // will appear.
    Text& hint = K::Label(rt, "Player", {32, 0}, {176, 44}, 24, P::Silver, TextAlignment::MiddleLeft);
    // The field's parts are set before it wakes: the name component hooks the field as it does.
    field.gameObject().SetActive(false);
    auto* input = field.gameObject().AddComponent<InputField>();
    input->textComponent = &name;
    input->placeholder = &hint;
    input->characterLimit = 12;
    auto* modify = field.gameObject().AddComponent<NameModify>();
    modify->NameInputField = input;
    // Has to come after the last assignment: the input field and the name component wake here.
    field.gameObject().SetActive(true);
    return *modify;
}

BestRecordUI& BuildBestRecord(Transform& parent, Vec2 at) {
    Image& best = K::Panel(parent, "BestRecord", at, {150, 58}, P::Panel);
    K::Icon(best.rectTransform(), "Icon/Trophy", {-44, 0}, 40);
    Text& record = K::Label(best.rectTransform(), "X0", {18, 0}, {90, 44}, 26, P::Ink);
    // Without this the component would wake inside AddComponent, while RecordText is still unset.
    best.gameObject().SetActive(false);
    auto* label = best.gameObject().AddComponent<BestRecordUI>();
    label->RecordText = &record;
    best.gameObject().SetActive(true);
    return *label;
}

}  // namespace mobtown::content
