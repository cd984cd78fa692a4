// The widgets beyond the button: toggles, sliders, text fields; each by pointer and by keys, and
// each ignoring the player while disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFont.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

// Drives toggles, sliders and text fields one frame at a time, as a player would, and checks their
// values, callbacks, focus and the parts that follow them. A test builds its widget with Element,
// puts pointer, key or text input into the scene's UIInput, and Step hands that to the event
// system. Step forgets presses, releases, submit and steps but keeps the pointer's place, the held
// button and the text, so whoever sets those must also end them. An element placed at {0, 0} on
// the canvas lies under kCentre, which is why the clicks go there.
constexpr Vec2 kCentre{270, 480};

// gtest builds a new one for each test, so focus and queued input do not carry over. `ui` must
// stay declared before `canvas`, whose initialiser creates the canvas in ui.scene.
struct WidgetFixture : ::testing::Test {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");

    void Click(Vec2 at) {
        ui.Tap(at);
        ui.Step();
    }
    // Step clears the direction again, so two calls count as two separate key steps rather than
    // one held key.
    void Key(Vec2 step) {
        ui.input.step = step;
        ui.Step();
    }
    // Step leaves input.text alone; without the clearing at the end, the next Step would type the
    // same text again.
    void Type(std::string_view text) {
        ui.input.text = text;
        ui.Step();
        ui.input.text = {};
    }
};

using ToggleTest = WidgetFixture;

TEST_F(ToggleTest, AClickOrEnterFlipsItAndItsCheckShowsOnlyWhileOn) {
    auto* toggle = ui.Element<Toggle>(&canvas->transform(), "Sound", {0, 0}, {80, 40});
    Image* check = ui.Element(&toggle->transform(), "Check", {0, 0}, {20, 20});
    toggle->graphic = check;
    std::vector<bool> told;
    toggle->onValueChanged = [&](bool on) { told.push_back(on); };

    // Starts from off whatever the default is, so the first click has to turn it on. The second
    // argument keeps the callback quiet, but the check image must still follow.
    toggle->SetIsOn(false, false);
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(told.empty()) << "a quiet change tells nobody";

    Click(kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    ui.input.submit = true;  // the click gave it the focus
    ui.Step();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    toggle->SetInteractable(false);
    Click(kCentre);
    EXPECT_FALSE(toggle->isOn()) << "a disabled toggle stays as it is";
    EXPECT_EQ(told.size(), 2u);
}

using SliderTest = WidgetFixture;

TEST_F(SliderTest, PressingOrDraggingAlongItSetsTheValueAndItsFillAndHandleFollow) {
    // 200 wide at the centre: x 170..370.
    auto* slider = ui.Element<Slider>(&canvas->transform(), "Volume", {0, 0}, {200, 20});
    RectTransform* fill = RectTransform::Create(ui.scene, "Fill", &slider->transform());
    RectTransform* handle = RectTransform::Create(ui.scene, "Handle", &slider->transform());
    slider->fillRect.Reset(fill);
    slider->handleRect.Reset(handle);
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> told;
    slider->onValueChanged = [&](float v) { told.push_back(v); };

    ui.Down({220, 480});  // a quarter along
    ui.Step();
    // x 220 is 50 into the 200 width, so the fraction is 0.25: 2.5 on the 0..10 range, and 0.25 as
    // the anchor of both fill and handle.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    for (float x : {260.0f, 320.0f, 420.0f}) {  // past the threshold, then beyond the end
        ui.Move({x, 480});
        ui.Step();
    }
    EXPECT_FLOAT_EQ(slider->value(), 10) << "held at the maximum";
    ui.Up({420, 480});
    ui.Step();
    // The first report is the press's own value, so a press sets the slider without waiting for a
    // drag.
    EXPECT_EQ(told.front(), 2.5f);
    EXPECT_EQ(told.back(), 10);

    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetInteractable(false);
    // An enabled slider would jump here: 360 is 0.95 along, near the top of the range, so a value
    // still at 3 cannot be a coincidence.
    ui.Down({360, 480});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 3) << "a disabled slider ignores presses";
}

TEST_F(SliderTest, WithTheFocusLeftAndRightChangeTheValueAndUpAndDownMoveOn) {
    auto* slider = ui.Element<Slider>(&canvas->transform(), "Music", {0, 0}, {200, 20});
    auto* below = ui.Element<Button>(&canvas->transform(), "Back", {0, -100}, {100, 40});
    slider->SetValue(0.5f);
    // Focus is given directly because a press on the slider would also set its value.
    ui.events->SetSelected(slider);
    Key({1, 0});
    Key({1, 0});
    // The range is left at its default, where a tenth is 0.1: 0.5 goes to 0.6, then 0.7. The
    // tolerance is for the rounding of repeated float sums.
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5f) << "a tenth of the range a step";
    EXPECT_EQ(ui.events->selected(), slider);
    Key({-1, 0});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    Key({0, -1});
    EXPECT_EQ(ui.events->selected(), below);
}

using InputFieldTest = WidgetFixture;

// Plain pointers to objects living in the fixture's scene; they are of use only as long as that
// scene is.
struct FieldParts {
    InputField* field;
    Text* text;
    Image* hint;
};

// Builds a field with its text and hint as children and wires them up. A `limit` of 0 means no
// limit; otherwise it counts characters, not bytes.
FieldParts MakeField(UiScene& ui, Canvas* canvas, int limit) {
    auto* field = ui.Element<InputField>(&canvas->transform(), "Name", {0, 0}, {300, 50});
    Text* text = ui.Element<Text>(&field->transform(), "Text", {0, 0}, {280, 40});
    Image* hint = ui.Element(&field->transform(), "Hint", {0, 0}, {280, 40});
    field->textComponent = text;
    field->placeholder = hint;
    field->characterLimit = limit;
    return {field, text, hint};
}

TEST_F(InputFieldTest, TypedTextIsKeptUpToTheLimitInWholeCharactersAndBackspaceErasesOneWhole) {
    FieldParts f = MakeField(ui, canvas, 5);
    std::vector<std::string> told;
    f.field->onValueChanged = [&](const std::string& s) { told.push_back(s); };

    Type("ignored");
    EXPECT_EQ(f.field->text(), "") << "only the focused field takes typing";
    Click(kCentre);
    EXPECT_TRUE(f.field->isFocused());
    EXPECT_TRUE(ui.events->wantsTextInput());

    // The rows build on each other: each types into the text the row before left behind. Five
    // characters can be more than five bytes; the full text of the second row takes 1 + 1 + 2 + 3
    // + 2 = 9.
    const struct {
        const char* typed;
        const char* text;
    } steps[] = {
        {"Zo\xC3\xAB", "Zo\xC3\xAB"},  // "Zoë": ë is one character of two bytes
        {"\xE2\x82\xAC\xD0\x96!",
         "Zo\xC3\xAB\xE2\x82\xAC\xD0\x96"},  // € Ж fill the five; ! is past the limit
        {"\b", "Zo\xC3\xAB\xE2\x82\xAC"},    // Ж goes, both its bytes
        {"\b\b", "Zo"},                      // then € (three bytes) and ë
        {"\t\n\x7F", "Zo"},                  // controls and line breaks are not text
        {"\b\b\b\b", ""},                    // erasing past the start is harmless
        {"<i>", "<i>"},                      // shown as typed
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        Type(s.typed);
        EXPECT_EQ(f.field->text(), s.text);
        EXPECT_EQ(f.text->text, s.text);
    }
    EXPECT_FALSE(f.text->richText) << "the player's text shows its brackets";
    EXPECT_FALSE(f.hint->enabled());
    // Seven rows, but the one of control characters changes nothing. The rows that erase several
    // characters still report once, as does the row that erases past the start.
    EXPECT_EQ(told.size(), 6u) << "one change per frame that changed the text";

    f.field->SetText("Alexandra");
    EXPECT_EQ(f.field->text(), "Alexa") << "the limit holds for set text too";
    f.field->SetText("");
    EXPECT_TRUE(f.hint->enabled()) << "the hint is back on an empty field";
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEditOnce) {
    FieldParts f = MakeField(ui, canvas, 0);
    std::vector<std::string> ended;
    f.field->onEndEdit = [&](const std::string& s) { ended.push_back(s); };

    Click(kCentre);
    Type("Bo");
    ui.input.submit = true;
    ui.Step();
    EXPECT_FALSE(f.field->isFocused());
    // The same letter is typed again after the field is clicked, so a leak here would show up as
    // an extra "b" in the final text.
    Type("b");
    EXPECT_EQ(f.field->text(), "Bo") << "typing after the edit ended goes nowhere";

    Click(kCentre);
    Type("b");
    // 300 units away is well outside the 50 high field, so the press hits no element and takes the
    // focus away.
    Click(kCentre + Vec2{0, 300});  // on nothing
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(ui.events->wantsTextInput());
    // Exactly one entry per edit, each with the text as it stood at the end. The second edit
    // continued from "Bo" instead of starting empty.
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo", "Bob"}));

    f.field->SetInteractable(false);
    ui.events->SetSelected(f.field);
    Type("x");
    EXPECT_EQ(f.field->text(), "Bob") << "a disabled field takes no typing";
}

// A font whose every glyph is 10 wide, for measuring where the caret goes.
struct TenWide : UIFont {
    Glyph glyph{{0, 0, 10, 10}, {0, 0, 1, 1}, 10};
    float pixelHeight() const override { return 10; }
    float ascent() const override { return 8; }
    float lineHeight() const override { return 12; }
    const Glyph& GlyphFor(uint32_t) const override { return glyph; }
    const Texture* texture() const override { return nullptr; }
};

TEST_F(InputFieldTest, TheCaretBlinksAfterTheLastLetterOnlyWhileEditing) {
    TenWide font;
    FieldParts f = MakeField(ui, canvas, 0);
    f.text->font = &font;
    // Equal to the font's pixelHeight, so glyphs are not scaled and each letter moves the caret by
    // exactly 10.
    f.text->fontSize = 10;
    Image* caret = ui.Element(&f.field->transform(), "Caret", {0, 0}, {2, 30});
    f.field->caret = caret;
    f.field->SetText("abc");
    Time::Reset();
    // Input is delivered before the scene runs its frame, so a click or loss of focus already
    // counts when the caret is sampled. `shown` restarts at 0 on each call.
    auto frames = [&](int n, int& shown) {
        shown = 0;
        for (int i = 0; i < n; ++i) {
            ui.Step();
            ui.scene.RunFrame(Time::kHeadlessDelta);
            shown += caret->enabled() ? 1 : 0;
        }
    };
    int shown = 0;
    frames(60, shown);
    EXPECT_EQ(shown, 0) << "no caret without the focus";
    Click(kCentre);
    frames(64, shown);  // a bit over two seconds: about half of it on
    // Half of 64 is 32; the bounds leave 12 frames either way, since the count depends on where in
    // the blink the run starts and stops.
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 44);
    // The text's rectangle starts 140 left of the field's centre; three letters of 10 after it.
    for (int i = 0; i < 40 && !caret->enabled(); ++i) frames(1, shown);
    // The loop above gives up after 40 frames, so this stops the test if the caret never came back
    // on.
    ASSERT_TRUE(caret->enabled());
    EXPECT_NEAR(caret->rectTransform().anchoredPosition().x, -140 + 30, 1e-3f);
    Click(kCentre + Vec2{0, 300});
    frames(1, shown);
    EXPECT_FALSE(caret->enabled()) << "the edit ended";
}

}  // namespace
}  // namespace mobtown
