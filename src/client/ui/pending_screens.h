// The screens and scenes that menus already lead to but that the game does not have yet. A control that opens one
// of them answers with the "not ready" box instead, so that every such control goes through this one list and none
// is forgotten when its screen arrives: take the name out of the list then.
#pragma once

#include <string_view>

namespace corvane::PendingScreens {

bool IsPending(std::string_view name);
// The "not ready" box, over every screen.
void ShowNotReady();

}  // namespace corvane::PendingScreens
