// A fixture that gives each test a fresh engine and fails it on any error that the test did not take.
#pragma once

#include <gmock/gmock.h>

#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"

namespace corvane {

class EngineTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    ~EngineTest() override {
        Engine::Reset();
        Assets::Reset();
        EXPECT_THAT(errors.Take(), testing::IsEmpty());
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(kFrame);
    }
    static void RunFor(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    LogCapture errors;
};

}  // namespace corvane
