/*
 * Carries one frame between the engine and the UI. Process turns the engine's input into a UIInput
 * for the event system; Draw builds the canvases' list, and Submit copies it into the renderer's
 * types and hands it over in one call. Whether a finger drives the pointer is remembered from
 * frame to frame, so the input must be read every frame.
 */
#include "engine/app/UiFrame.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/EventSystem.h"

namespace mobtown {

UIInput UiFrame::ReadInput(Vec2 screenPixels, float pixelsPerPoint) {
    UIInput in;
    in.screenSize = screenPixels;
    in.pixelsPerPoint = pixelsPerPoint;
    const PointerState& p = Input::pointer();
    in.pointer = p.position;
    in.pointerDown = p.down;
    in.pointerPressed = p.pressed;
    in.pointerReleased = p.released;
    // A finger drives the pointer once touches come in, and when it lifts nothing rests on the
    // screen; a press without touches (a mouse's) hands the pointer back to the mouse.
    if (!Input::touches().empty())
        touchDriven_ = true;
    else if (p.pressed)
        touchDriven_ = false;
    // A mouse is always over something, a finger only while it is down: in the frame it lifts this
    // turns false, so nothing stays hovered.
    in.pointerOver = !touchDriven_ || p.down;
    // With several keys in one frame the last test wins: Up and Right together step right.
    if (Input::GetKeyDown(Key::Up)) in.step = {0, 1};
    if (Input::GetKeyDown(Key::Down)) in.step = {0, -1};
    if (Input::GetKeyDown(Key::Left)) in.step = {-1, 0};
    if (Input::GetKeyDown(Key::Right)) in.step = {1, 0};
    in.stick = Input::StickVector();
    in.submit = Input::GetKeyDown(Key::Enter);
    in.text = Input::typedText();
    return in;
}

void UiFrame::Process(Vec2 screenPixels, float pixelsPerPoint) {
    const UIInput in = ReadInput(screenPixels, pixelsPerPoint);
    if (EventSystem* events = EventSystem::current()) events->Process(in);
}

void UiFrame::Draw(RenderDevice& device, int width, int height) {
    list_.BuildAll();
    Submit(list_, device, width, height);
}

void UiFrame::Submit(const UIDrawList& list, RenderDevice& device, int width, int height) {
    if (list.batches().empty()) return;
    // Clearing keeps the storage for the next frame.
    vertices_.clear();
    for (const UIVertex& v : list.vertices()) vertices_.push_back({v.position, v.uv, v.color});
    batches_.clear();
    for (const UIBatch& b : list.batches()) {
        ScreenBatch out{b.texture, b.material, b.firstIndex, b.indexCount, b.clipped, {0, 0, 0, 0}};
        if (b.clipped) {
            // Whole pixels that the clip rectangle covers at least half of.
            const int x0 = int(std::lround(b.clip.x)), y0 = int(std::lround(b.clip.y));
            out.clip[0] = x0;
            out.clip[1] = y0;
            // Edges are rounded, not the width: x 10.4 with width 5.2 runs from 10 to 16, so 6
            // pixels. A neighbour starting at 15.6 also rounds to 16, leaving no gap or overlap.
            out.clip[2] = int(std::lround(b.clip.x + b.clip.width)) - x0;
            out.clip[3] = int(std::lround(b.clip.y + b.clip.height)) - y0;
        }
        batches_.push_back(out);
    }
    ScreenQuadList quads;
    // The quads only borrow these arrays, which the next Submit overwrites.
    quads.vertices = vertices_.data();
    quads.vertexCount = vertices_.size();
    quads.indices = list.indices().data();
    quads.indexCount = list.indices().size();
    quads.batches = batches_.data();
    quads.batchCount = batches_.size();
    device.DrawScreenQuads(quads, width, height);
}

}  // namespace mobtown
