/*
 * Finds the clicked object's place by comparing names and skips empty entries; of tabs that share
 * a name the first is taken.
 */
#include "client/ui/clicked_tab.h"

#include <algorithm>

namespace corvane {

std::optional<size_t> ClickedTab(const Refs<Object>& tabs, const Ref<Object>& clicked) {
    if (!clicked) return std::nullopt;
    const auto found =
        std::ranges::find_if(tabs, [&](const Ref<Object>& tab) { return tab && tab->Name() == clicked->Name(); });
    if (found == tabs.end()) return std::nullopt;
    return static_cast<size_t>(found - tabs.begin());
}

}  // namespace corvane
