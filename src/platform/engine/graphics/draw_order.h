// Decides which renderers a camera draws, and in which order.
#pragma once

#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/draw_list.h"

namespace corvane {

// Fills the list with all that the camera sees. Needs no GPU.
void CollectView(const Camera& camera, DrawList& list);

}  // namespace corvane
