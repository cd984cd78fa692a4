// The size of the screen the game draws to, in pixels. The windowed app sets it from the window's
// drawable size; headless it stays at the portrait default so camera maths works in tests.
#pragma once

namespace mobtown {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return width_; }
    static int height() { return height_; }
    /// Sizes below one pixel are raised to one.
    static void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace mobtown
