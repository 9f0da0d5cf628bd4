// Which tab of a screen's row of tabs a click names. Templates hand the tab's handler the object that was clicked,
// which is matched by name; a click on nothing, or on an object that is no tab of the row, names none.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/engine/core/object.h"
#include "platform/engine/core/ref.h"

namespace corvane {

std::optional<size_t> ClickedTab(const Refs<Object>& tabs, const Ref<Object>& clicked);

}  // namespace corvane
