/*
 * Draws the interface's sprites from distance-function shapes and hands them out by name. Get asks
 * ModelIcon first, then the cache, and only then Draw, which fills shapes into a Painter and
 * rasterises them to a texture. The cache owns each drawn texture beside the sprite that points at
 * it, so a name is drawn once and later requests share the result. Has must accept the names Draw
 * can make, because the registered provider asks it before calling Get.
 */
#include "content/ui/UISprites.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>

#include "content/ui/ModelIcons.h"
#include "content/ui/Sdf.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content::UISprites {

namespace {

using namespace sdf;
namespace P = UIPalette;

// Icons are drawn on a 100 x 100 grid (origin bottom-left) and scaled to their pixel size.
class Icon {
public:
    explicit Icon(int pixels) : painter_(pixels, pixels), scale_(float(pixels) / 100.0f) {}
    void Fill(Shape shape, Color color) {
        // The painter works in pixels and the shapes in grid units, so the point is divided by the
        // scale and the distance multiplied by it. At 96 pixels the scale is 0.96: pixel 48 is
        // looked up at 50, and a distance of 10 units comes back as 9.6 pixels.
        painter_.Fill([s = std::move(shape), k = scale_](Vec2 p) { return s(p * (1.0f / k)) * k; }, color);
    }
    std::unique_ptr<Texture> Rasterise() const { return painter_.Rasterise(); }

private:
    Painter painter_;
    float scale_;
};

const Color kInk = P::Ink;

// The lighter disc is smaller and sits 3 units higher, so the dark rim is 7 units deep at the
// bottom (6 to 13) but 1 at the top (93 to 94), which gives the coin thickness.
void Coin(Icon& i) {
    i.Fill(Circle({50, 50}, 44), P::GoldDeep);
    i.Fill(Circle({50, 53}, 40), P::Gold);
    i.Fill(Ring(Circle({50, 53}, 29), 5), P::GoldDeep);
    i.Fill(RoundedBox({50, 53}, {6, 17}, 6), P::GoldDeep);
}

void Key(Icon& i) {
    i.Fill(Subtract(Circle({30, 62}, 22), Circle({30, 62}, 10)), P::Gold);
    i.Fill(RoundedBox({62, 62}, {30, 7}, 4), P::Gold);
    i.Fill(RoundedBox({78, 48}, {5, 10}, 2), P::Gold);
    i.Fill(RoundedBox({64, 50}, {4, 7}, 2), P::Gold);
}

void Trophy(Icon& i) {
    // The box cuts the circle flat at y = 90, where the rim is laid over it. The handles are
    // filled before the cup so that it hides their inner sides.
    const Shape cup = Intersect(Circle({50, 66}, 30), RoundedBox({50, 60}, {30, 30}, 4));
    i.Fill(Ring(Circle({22, 70}, 12), 6), P::GoldDeep);
    i.Fill(Ring(Circle({78, 70}, 12), 6), P::GoldDeep);
    i.Fill(Union(cup, RoundedBox({50, 88}, {30, 4}, 2)), P::Gold);
    i.Fill(RoundedBox({50, 32}, {6, 10}, 2), P::GoldDeep);
    i.Fill(RoundedBox({50, 16}, {22, 7}, 3), P::GoldDeep);
    i.Fill(Polygon({{50, 78}, {54, 68}, {44, 74}, {56, 74}, {46, 68}}), P::Yellow);
}

void Skull(Icon& i) {
    const Shape head = Union(Circle({50, 58}, 34), RoundedBox({50, 26}, {20, 14}, 6));
    i.Fill(head, P::Paper);
    i.Fill(Ring(head, 4), kInk);
    i.Fill(Circle({36, 56}, 9), kInk);
    i.Fill(Circle({64, 56}, 9), kInk);
    i.Fill(Polygon({{50, 46}, {45, 36}, {55, 36}}), kInk);
    for (float x : {41.0f, 50.0f, 59.0f}) i.Fill(Segment({x, 16}, {x, 24}, 2), kInk);
}

void Crown(Icon& i) {
    i.Fill(Polygon({{14, 30}, {14, 74}, {32, 52}, {50, 80}, {68, 52}, {86, 74}, {86, 30}}), P::Gold);
    i.Fill(RoundedBox({50, 24}, {36, 8}, 3), P::GoldDeep);
    for (Vec2 c : {Vec2{14, 76}, Vec2{50, 82}, Vec2{86, 76}}) i.Fill(Circle(c, 6), P::Vermilion);
}

void Clock(Icon& i) {
    i.Fill(Circle({50, 50}, 42), P::Paper);
    i.Fill(Ring(Circle({50, 50}, 40), 8), P::Blue);
    i.Fill(Segment({50, 50}, {50, 74}, 4), kInk);
    i.Fill(Segment({50, 50}, {66, 42}, 4), kInk);
    i.Fill(Circle({50, 50}, 5), P::Vermilion);
}

void Gift(Icon& i) {
    i.Fill(RoundedBox({50, 38}, {32, 26}, 4), P::Vermilion);
    i.Fill(RoundedBox({50, 66}, {38, 9}, 4), P::Vermilion);
    i.Fill(RoundedBox({50, 45}, {7, 36}, 2), P::Yellow);
    i.Fill(Ring(Circle({38, 84}, 9), 6), P::Yellow);
    i.Fill(Ring(Circle({62, 84}, 9), 6), P::Yellow);
}

void Lock(Icon& i) {
    // The box keeps only the part of the ring above y = 56, leaving an arch. The body reaches up
    // to y = 64 and is filled later, so it covers the cut ends.
    i.Fill(Intersect(Ring(Circle({50, 58}, 22), 10), RoundedBox({50, 78}, {40, 22}, 0)), P::Silver);
    i.Fill(RoundedBox({50, 58}, {27, 4}, 0), P::Silver);
    i.Fill(RoundedBox({50, 36}, {34, 28}, 8), P::Orange);
    i.Fill(Union(Circle({50, 42}, 7), RoundedBox({50, 30}, {3, 9}, 2)), kInk);
}

Shape Speaker() { return Polygon({{14, 38}, {14, 62}, {30, 62}, {50, 82}, {50, 18}, {30, 38}}); }

void Sound(Icon& i) {
    i.Fill(Speaker(), kInk);
    // Starts at x = 56, just past the speaker's edge at 50, and so trims both rings to arcs on the
    // right.
    const Shape right = RoundedBox({86, 50}, {30, 50}, 0);
    i.Fill(Intersect(Ring(Circle({50, 50}, 16), 6), right), kInk);
    i.Fill(Intersect(Ring(Circle({50, 50}, 30), 6), right), kInk);
}

void SoundOff(Icon& i) {
    i.Fill(Speaker(), kInk);
    i.Fill(Segment({62, 36}, {86, 64}, 4), P::Vermilion);
    i.Fill(Segment({62, 64}, {86, 36}, 4), P::Vermilion);
}

void Music(Icon& i) {
    i.Fill(Circle({30, 26}, 12), kInk);
    i.Fill(Circle({72, 34}, 12), kInk);
    i.Fill(Segment({40, 28}, {40, 80}, 4), kInk);
    i.Fill(Segment({82, 36}, {82, 88}, 4), kInk);
    i.Fill(Polygon({{36, 72}, {36, 86}, {86, 94}, {86, 80}}), kInk);
}

void Settings(Icon& i) {
    Shape gear = Circle({50, 50}, 30);
    // Eight teeth, 45 degrees apart. Each starts at radius 22, inside the disc of radius 30, so no
    // gap shows at its root. The hole is subtracted after the union, from the whole gear.
    for (int k = 0; k < 8; ++k)
        gear = Union(gear, Rotate(RoundedBox({50, 82}, {8, 10}, 3), {50, 50}, 45.0f * float(k)));
    i.Fill(Subtract(gear, Circle({50, 50}, 13)), kInk);
}

void Back(Icon& i) {
    i.Fill(Segment({22, 50}, {46, 74}, 7), kInk);
    i.Fill(Segment({22, 50}, {46, 26}, 7), kInk);
    i.Fill(Segment({22, 50}, {80, 50}, 7), kInk);
}

// A chevron pointing right, turned to the arrow's direction.
void Arrow(Icon& i, float degrees) {
    // The tip is at (66, 50), right of the centre it turns about; 90 degrees counter-clockwise
    // takes it to (50, 66), which is up.
    const Shape chevron = Union(Segment({36, 20}, {66, 50}, 9), Segment({66, 50}, {36, 80}, 9));
    i.Fill(Rotate(chevron, {50, 50}, degrees), kInk);
}

void Tick(Icon& i) {
    i.Fill(Union(Segment({18, 50}, {40, 28}, 8), Segment({40, 28}, {82, 72}, 8)), P::Accept);
}

void Cross(Icon& i) {
    i.Fill(Union(Segment({24, 24}, {76, 76}, 8), Segment({24, 76}, {76, 24}, 8)), P::Decline);
}

// A shield in the rank's hue with pips for the step within its band (1 to 5) and a crown on top
// from rank 5 on, so neighbouring ranks differ in shape as well as colour.
void Rank(Icon& i, int rank) {
    const Color hue = P::Distinct[size_t(rank) % P::Distinct.size()];
    const Shape shield = Union(RoundedBox({50, 62}, {36, 26}, 8),
                               Intersect(Circle({50, 56}, 40), RoundedBox({50, 30}, {36, 30}, 0)));
    i.Fill(Union(shield, Circle({50, 50}, 0)), P::Ink);
    i.Fill(Subtract(shield, Ring(shield, 8)), hue);
    i.Fill(Ring(shield, 5), P::Paper);
    const int pips = rank % 5 + 1;
    for (int k = 0; k < pips; ++k) {
        // Centres the row on x = 50 with 13 units between pips. Rank 7 has 7 % 5 + 1 = 3 pips, at
        // 37, 50 and 63; rank 2 has the same three but no crown.
        const float x = 50 + (float(k) - float(pips - 1) / 2) * 13;
        i.Fill(Circle({x, 50}, 5), P::Paper);
    }
    if (rank >= 5)
        i.Fill(Polygon({{28, 78}, {28, 96}, {39, 86}, {50, 98}, {61, 86}, {72, 96}, {72, 78}}), P::Gold);
}

using IconDraw = std::function<void(Icon&)>;

// Built on the first call and shared by Draw, Has and IconNames. The transparent comparator
// std::less<> lets a string_view be looked up without making a string. An icon added here is known
// to all three.
const std::map<std::string, IconDraw, std::less<>>& IconDrawers() {
    static const std::map<std::string, IconDraw, std::less<>> drawers = {
        {"Icon/Coin", Coin},
        {"Icon/Key", Key},
        {"Icon/Trophy", Trophy},
        {"Icon/Skull", Skull},
        {"Icon/Crown", Crown},
        {"Icon/Clock", Clock},
        {"Icon/Gift", Gift},
        {"Icon/Lock", Lock},
        {"Icon/Sound", Sound},
        {"Icon/SoundOff", SoundOff},
        {"Icon/Music", Music},
        {"Icon/Settings", Settings},
        {"Icon/Back", Back},
        {"Icon/ArrowRight", [](Icon& i) { Arrow(i, 0); }},
        {"Icon/ArrowUp", [](Icon& i) { Arrow(i, 90); }},
        {"Icon/ArrowLeft", [](Icon& i) { Arrow(i, 180); }},
        {"Icon/ArrowDown", [](Icon& i) { Arrow(i, 270); }},
        {"Icon/Tick", Tick},
        {"Icon/Cross", Cross},
    };
    return drawers;
}

// "Icon/Rank_<r>_S|M|L": the rank and the size's index, or false.
bool ParseRank(std::string_view name, int& rank, int& size) {
    constexpr std::string_view prefix = "Icon/Rank_";
    // The exact length is checked first, so the three reads below stay in range. "Icon/Rank_7_M"
    // gives rank 7 and size 1, the index of 96 in kRankSizes. One digit is enough for ranks 0 to
    // 9, and the outputs are written only on success.
    if (name.size() != prefix.size() + 3 || name.substr(0, prefix.size()) != prefix) return false;
    const char r = name[prefix.size()], sep = name[prefix.size() + 1], s = name[prefix.size() + 2];
    if (r < '0' || r > '9' || sep != '_') return false;
    const std::string_view sizes = "SML";
    const size_t at = sizes.find(s);
    if (at == std::string_view::npos) return false;
    rank = r - '0';
    size = int(at);
    return true;
}

// Rounded white shapes for slicing: the corner radius is the border.
std::unique_ptr<Texture> Rounded(int w, int h, float radius, bool lip) {
    Painter p(w, h);
    const Vec2 half{float(w) / 2, float(h) / 2};
    if (lip) {
        // A darker lip along the bottom: buttons read as pressable, whatever their tint.
        p.Fill(RoundedBox(half, half - Vec2{1, 1}, radius), Color{0.72f, 0.72f, 0.72f, 1});
        // For a 64 x 64 button the grey shape spans y = 1 to 63 and the white one 7 to 63: the
        // tops meet and 6 pixels of grey stay visible below. White and grey are both multiplied by
        // the image's tint, so the lip is always the darker.
        p.Fill(RoundedBox(half + Vec2{0, 3}, half - Vec2{1, 4}, radius), Color::White());
    } else {
        p.Fill(RoundedBox(half, half - Vec2{1, 1}, radius), Color::White());
    }
    return p.Rasterise();
}

struct Drawn {
    std::unique_ptr<Texture> texture;
    Sprite sprite;
};

// Entries are only added, and a std::map does not move its nodes, so references returned by Get
// survive later insertions.
std::map<std::string, Drawn, std::less<>>& Cache() {
    static std::map<std::string, Drawn, std::less<>> cache;
    return cache;
}

// Returns null for an unknown name. Border widths are written only for some shapes, so the caller
// must pass the array zeroed.
std::unique_ptr<Texture> Draw(std::string_view name, float border[4]) {
    if (name == "UI/Panel" || name == "UI/Button") {
        // The border must hold the whole rounded corner: radius 22 plus the 1 pixel margin is 23,
        // within 24. A larger radius needs a larger border, or slicing would stretch the curve.
        for (int k = 0; k < 4; ++k) border[k] = 24;
        if (name == "UI/Button") border[1] = 28;
        return Rounded(64, 64, 22, name == "UI/Button");
    }
    if (name == "UI/Pill") {
        for (int k = 0; k < 4; ++k) border[k] = 16;
        return Rounded(32, 32, 15, false);
    }
    // The focus ring: a dark outline round a bright one, which shows on light and dark grounds.
    if (name == "UI/FocusRing" || name == "UI/FocusCircle") {
        Painter p(64, 64);
        const Vec2 half{32, 32};
        const bool round = name == "UI/FocusCircle";
        for (int k = 0; k < 4; ++k) border[k] = round ? 0 : 26;
        p.Fill(Ring(round ? Circle(half, 31) : RoundedBox(half, half - Vec2{1, 1}, 24), 8), P::Ink);
        // Follows an outline 2 pixels further in and half as wide, so part of the dark ring stays
        // visible around it.
        p.Fill(Ring(round ? Circle(half, 29) : RoundedBox(half, half - Vec2{3, 3}, 22), 4), P::Yellow);
        return p.Rasterise();
    }
    if (name == "UI/Circle") {
        Painter p(64, 64);
        p.Fill(Circle({32, 32}, 31), Color::White());
        return p.Rasterise();
    }
    int rank = 0, size = 0;
    if (ParseRank(name, rank, size)) {
        // Each badge size is rasterised from the shapes at its own resolution, not scaled from
        // another size.
        Icon icon(kRankSizes[size]);
        Rank(icon, rank);
        return icon.Rasterise();
    }
    auto it = IconDrawers().find(name);
    if (it == IconDrawers().end()) return nullptr;
    Icon icon(kIconSize);
    it->second(icon);
    return icon.Rasterise();
}

}  // namespace

// The "UI/" names repeat those tested in Draw, so a shape added there must be added here too, or
// the provider will not offer it. The parsed rank and size are not used.
bool Has(std::string_view name) {
    int rank = 0, size = 0;
    return name == "UI/Panel" || name == "UI/Button" || name == "UI/Pill" || name == "UI/Circle" ||
           name == "UI/FocusRing" || name == "UI/FocusCircle" || ParseRank(name, rank, size) ||
           IconDrawers().contains(name) || ModelIcon(name) != nullptr;
}

const Sprite& Get(std::string_view name) {
    if (const Sprite* filmed = ModelIcon(name)) return *filmed;
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.sprite;
    Drawn drawn;
    float border[4] = {0, 0, 0, 0};
    drawn.texture = Draw(name, border);
    if (drawn.texture) {
        drawn.texture->name = std::string(name);
        // The sprite holds a plain pointer into the texture owned by the same Drawn. Moving the
        // unique_ptr into the cache leaves the texture at its address, so the pointer stays valid.
        drawn.sprite.texture = drawn.texture.get();
        drawn.sprite.size = {float(drawn.texture->width()), float(drawn.texture->height())};
        for (int k = 0; k < 4; ++k) drawn.sprite.border[k] = border[k];
    } else {
        Log::Warning("UI sprite '{0}' is not one the game draws: shown as plain colour", name);
    }
    // A failed name is stored as well, with no texture, so its warning is logged only on the first
    // request.
    return cache.emplace(std::string(name), std::move(drawn)).first->second.sprite;
}

// Testing Has first makes an unknown name come back as null, where Get alone would log a warning
// and return a plain sprite.
void RegisterSpriteProvider() {
    Sprites::SetProvider(
        [](std::string_view name) -> const Sprite* { return Has(name) ? &Get(name) : nullptr; });
}

// Gives the 19 drawn icons in the map's sorted order, then 10 ranks in 3 sizes: 49 names, with
// nothing drawn to list them.
std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : IconDrawers()) names.push_back(name);
    for (int r = 0; r < kRankCount; ++r)
        for (const char* s : {"S", "M", "L"}) names.push_back(fmt::format("Icon/Rank_{0}_{1}", r, s));
    return names;
}

// Counts only cache entries that have a texture, which leaves out unknown names and the sprites
// served by ModelIcon.
int DrawnCount() {
    int n = 0;
    for (const auto& [name, drawn] : Cache()) n += drawn.texture ? 1 : 0;
    return n;
}

}  // namespace mobtown::content::UISprites
