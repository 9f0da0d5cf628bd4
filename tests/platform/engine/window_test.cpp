#include "platform/engine/backend/window.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// The first window keeps the size it asks for where the display has room, and else shrinks whole, its shape kept,
// never below the smallest window the game lays out.
TEST(Window, OpensAsAskedOrAsLargeAsTheDisplayHasRoomFor) {
    struct Case {
        glm::ivec2 room;
        glm::ivec2 opened;
    };
    const glm::ivec2 asked{1280, 720};
    for (const auto& [room, opened] : {
             Case{{1920, 810}, {1280, 720}},  // a wide display: as asked
             Case{{1280, 720}, {1280, 720}},  // exactly its size
             Case{{1024, 768}, {1024, 576}},  // too narrow
             Case{{1280, 680}, {1208, 680}},  // a panel takes the bottom of a display of the same width
             Case{{400, 300}, {480, 270}},    // smaller than the game lays out at all
             Case{{0, 0}, {1280, 720}},       // a display that tells nothing
         }) {
        EXPECT_EQ(Window::FitInside(asked, room), opened) << room.x << "x" << room.y;
    }
}

}  // namespace
}  // namespace corvane
