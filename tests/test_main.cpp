#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The software rasteriser draws on the calling thread: tests run side by side, and the leak checker's stop of
    // every thread at exit has nothing else to race with.
    setenv("LP_NUM_THREADS", "0", 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
