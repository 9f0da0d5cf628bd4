// Lets the driver see the interface toolkit: its hit test, the rectangles of its widgets and the texts of its labels.
#pragma once

#include "drive/surface.h"

namespace corvane::drive {

void AddToolkit(Surface& surface);

}  // namespace corvane::drive
