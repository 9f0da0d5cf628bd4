// One line of a reward list: an icon, by sprite name, and a count. Lists merge lines of one icon by adding counts.
#pragma once

#include <string>
#include <utility>

namespace corvane {

struct ItemViewInfo {
    std::string itemName;  // the icon's sprite name, also what equal lines are merged by
    int itemCount = 0;
    bool isPC = false;  // the icon is a character's

    ItemViewInfo(std::string name, int count, bool pc) : itemName(std::move(name)), itemCount(count), isPC(pc) {}
};

}  // namespace corvane
