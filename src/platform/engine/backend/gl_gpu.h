// The graphics device on OpenGL ES 3.
#pragma once

#include <memory>

#include "platform/engine/graphics/gpu.h"

namespace corvane {

// Needs a current context. The device must outlive its textures.
std::unique_ptr<Gpu> CreateGlGpu();

}  // namespace corvane
