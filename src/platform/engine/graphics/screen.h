// The size of what the player sees. Screen positions are pixels from the bottom left.
#pragma once

#include "platform/engine/core/math.h"

namespace corvane {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static Vec2 Size() { return {_width, _height}; }
    // Called by the back end when the window changes, and by headless runs.
    static void SetSize(int width, int height) {
        _width = std::max(width, 1);
        _height = std::max(height, 1);
    }

private:
    static inline int _width = kDefaultWidth;
    static inline int _height = kDefaultHeight;
};

}  // namespace corvane
