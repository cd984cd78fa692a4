// A busy UI screen of 300 elements (panels, sixty buttons with labels, toggles, sliders, a
// masked scroll list of forty rows, texts in the game's font at several sizes), measured per
// frame in its parts:
//   BM_UiLayout  the canvas laid out again after a change of the screen (a resize each frame);
//   BM_UiEvents  the frame's input to the event system: the pointer sweeping over the buttons,
//                a tap every tenth frame;
//   BM_UiDraw    the draw list built and handed to the device (the null device: CPU only);
//   BM_UiFrame   a steady frame: events, the scene's frame (the list's glide), drawing.
// Counters: draw calls and quads per frame, and heap allocations per frame (0 is the aim).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "engine/app/GameFont.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace mobtown {
namespace {

// One screen, built once and kept, that the benchmarks below drive through Events, Draw and Frame.
// The constructor lays out a fixed set of widgets under a single canvas, counts them in elements,
// and then runs sixty frames so that first-time work is over before a caller starts measuring.
// Input goes through the global Input queue and drawing goes to a null device, so no window is
// needed.
struct BusyScreen {
    // Members are destroyed in reverse order, so the scene goes before the texture and the font
    // that its elements draw with. Keep both declared ahead of scene.
    std::unique_ptr<GameFont> font;
    Texture sprites{64, 64};  // the panels' and icons' atlas
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    Canvas* canvas = nullptr;
    ScrollRect* list = nullptr;
    UiFrame ui;
    std::unique_ptr<RenderDevice> device = CreateNullDevice();
    // Counts what Make creates, plus the list's strip. The canvas and the event system's object
    // are left out.
    int elements = 0;

    BusyScreen() {
        Log::SetEnabled(false);
        std::string error;
        font = GameFont::LoadGameFont(&error);
        UIFont::SetDefault(font.get());
        Canvas::SetScreen(kReferenceResolution, 1);
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        canvas = Canvas::Create(*scene, "Gallery");
        Transform* root = &canvas->transform();
        Image* back = Make<Image>(root, {0, 0}, {540, 960});
        back->color = {0.98f, 0.93f, 0.8f, 1};
        Text* title = Make<Text>(root, {0, 440}, {500, 60});
        title->text = "Gallery";
        title->fontSize = 44;
        // Button 7, for example, is row 1, column 1, at (-135, 336). A pitch of 90 by 44 leaves 6
        // units between neighbours. Events relies on this grid, so change the two together.
        for (int i = 0; i < 60; ++i) {  // 6 columns of 10 buttons
            const int row = i / 6, column = i % 6;
            auto* b = Make<Button>(root, {-225 + float(column) * 90, 380 - float(row) * 44}, {84, 38});
            b->gameObject().GetComponent<Image>()->sprite = Sliced();
            b->gameObject().GetComponent<Image>()->type = ImageType::Sliced;
            Text* label = Make<Text>(&b->transform(), {0, 0}, {80, 30});
            label->text = "Play " + std::to_string(i);
            label->fontSize = 18;
            label->alignment = TextAlignment::MiddleCenter;
        }
        for (int i = 0; i < 20; ++i) {
            const int row = i / 10, column = i % 10;
            auto* t = Make<Toggle>(root, {-240 + float(column) * 52, -80 - float(row) * 44}, {44, 36});
            t->graphic = Make<Image>(&t->transform(), {0, 0}, {20, 20});
            t->graphic->color = {0.2f, 0.6f, 0.3f, 1};
        }
        for (int i = 0; i < 10; ++i) {
            const int row = i / 2, column = i % 2;
            auto* s = Make<Slider>(root, {-130 + float(column) * 260, -180 - float(row) * 30}, {240, 16});
            s->fillRect.Reset(&Make<Image>(&s->transform(), {0, 0}, {0, 16})->rectTransform());
            s->handleRect.Reset(&Make<Image>(&s->transform(), {0, 0}, {16, 24})->rectTransform());
            s->SetValue(float(i) / 10);
        }
        Image* viewport = Make<Image>(root, {0, -390}, {500, 160});
        viewport->gameObject().AddComponent<Mask>();
        list = viewport->gameObject().AddComponent<ScrollRect>();
        list->vertical = false;
        RectTransform* strip = RectTransform::Create(*scene, "Strip", &viewport->transform());
        // The strip needs no graphic and so bypasses Make, which would have counted it.
        ++elements;
        // Anchors and pivot share the top left corner, so the strip starts at the viewport's left
        // edge and runs 40 * 120 = 4800 units to the right, far past the 500 that the viewport
        // shows.
        strip->SetAnchorMin({0, 1});
        strip->SetAnchorMax({0, 1});
        strip->SetPivot({0, 1});
        strip->SetSizeDelta({40 * 120, 160});
        strip->SetAnchoredPosition({0, 0});
        list->content.Reset(strip);
        for (int i = 0; i < 40; ++i) {
            Image* row = Make<Image>(strip, {0, 0}, {110, 150});
            row->rectTransform().SetAnchorMin({0, 0.5f});
            row->rectTransform().SetAnchorMax({0, 0.5f});
            // Measured from the strip's left edge: row 0 is centred at 60 and row 39 at 4740, so
            // with a width of 110 the last one ends at 4795, inside the 4800.
            row->rectTransform().SetAnchoredPosition({60 + float(i) * 120, 0});
            row->sprite = Sliced();
            row->type = ImageType::Sliced;
            Text* name = Make<Text>(&row->transform(), {0, -50}, {100, 30});
            name->text = "<i>Skin</i> " + std::to_string(i);
            name->fontSize = 20;
        }
        // 274 elements exist here, so 26 read-outs are added; widgets added above reduce that
        // number. Make has already raised the count when the text is set, so the first one reads
        // 275 * 37 = 10175.
        while (elements < 300) {  // read-outs to the full count
            Text* t = Make<Text>(root, {-200 + float(elements % 5) * 100, -300}, {90, 24});
            t->text = std::to_string(elements * 37);
            t->fontSize = 16;
        }
        for (int i = 0; i < 60; ++i) Frame(i);  // warm: atlases baked, lists grown
    }

    Sprite Sliced() { return {&sprites, {0, 0, 1, 1}, {64, 64}, {16, 16, 16, 16}}; }

    // Creates an object of the given size and position under parent and returns its new T. A T
    // that is not itself a Graphic gets an Image first, which is why the buttons above can fetch
    // one from their own object.
    template <typename T>
    T* Make(Transform* parent, Vec2 at, Vec2 size) {
        RectTransform* rt = RectTransform::Create(*scene, "element", parent);
        ++elements;
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        if constexpr (!std::is_base_of_v<Graphic, T>) rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<T>();
    }

    // The pointer sweeps across the buttons; every tenth frame it taps.
    void Events(int frame) {
        // Follows the button centres in screen coordinates: button 0 at (-225, 380) plus half of
        // 540x960 is (45, 860). At 5 units a frame the pointer reaches the next column after 18
        // frames and drops a row after 90, so the whole sweep repeats every 900 frames.
        const float x = 45 + float(frame % 90) * 5, y = 860 - float((frame / 90) % 10) * 44;
        Input::QueuePointerMove({x, y});
        if (frame % 10 == 0) {
            Input::QueuePointerDown({x, y});
            Input::QueuePointerUp({x, y});
        }
        // Runs after the queueing and before Process, so that the event system handles this
        // frame's pointer input. A tap's press and release both arrive in the same frame.
        Input::ReadFrame();
        ui.Process({540, 960}, 1);
    }
    void Draw() { ui.Draw(*device, 540, 960); }
    // Input comes first, so that whatever it changes is simulated and drawn within the same frame.
    void Frame(int frame) {
        Events(frame);
        scene->RunFrame(Time::kHeadlessDelta);
        Draw();
    }
    // The default font is a global pointer to the font owned here, so it is cleared before the
    // members are destroyed.
    ~BusyScreen() { UIFont::SetDefault(nullptr); }
};

// Built on the first call and shared by every benchmark and every repeated run of one, so state
// such as toggles carries over. Call it before reading the allocation count, or the construction
// is counted too.
BusyScreen& Screen() {
    static BusyScreen screen;
    return screen;
}

// Allocations are averaged over the iterations: 3 in 1000 frames show as 0.003. Draw calls and
// quads describe the draw list as it stands after the run; the layout and events benchmarks do not
// draw, so theirs come from an earlier frame.
void Report(benchmark::State& state, long allocations) {
    BusyScreen& s = Screen();
    const auto frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["draw_calls"] = double(s.ui.list().batches().size());
    state.counters["quads"] = double(s.ui.list().quadCount());
    state.counters["elements"] = double(s.elements);
}

void BM_UiLayout(benchmark::State& state) {
    BusyScreen& s = Screen();
    const Vec2 sizes[2] = {{540, 960}, {1280, 720}};
    int i = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        // Portrait and landscape alternate, so from the second iteration on each pass gets a size
        // different from the one before it.
        s.canvas->LayOut(sizes[i++ & 1], 1);
        benchmark::DoNotOptimize(s.canvas->scaleFactor());
    }
    // The difference is taken before Report runs, so the allocations made in filling the counters
    // stay out of it.
    Report(state, bench::AllocationCount() - before);
    // Puts the shared screen back to portrait for the benchmarks that follow, whose pointer
    // positions assume 540x960.
    s.canvas->LayOut(sizes[0], 1);
}
BENCHMARK(BM_UiLayout);

void BM_UiEvents(benchmark::State& state) {
    BusyScreen& s = Screen();
    // Each run starts the sweep again at the first button; fewer than 900 iterations do not reach
    // all ten rows.
    int frame = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) s.Events(frame++);
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_UiEvents);

void BM_UiDraw(benchmark::State& state) {
    BusyScreen& s = Screen();
    const long before = bench::AllocationCount();
    // No input or scene frame runs in between, so the same unchanged screen is drawn each time.
    for (auto _ : state) s.Draw();
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_UiDraw);

void BM_UiFrame(benchmark::State& state) {
    BusyScreen& s = Screen();
    int frame = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) s.Frame(frame++);
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_UiFrame);

}  // namespace
}  // namespace mobtown
