// What the crew-story screens share: the start conditions of an episode as rows of a table, and the screens'
// templates opened on the first interface root.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class DataManager;
class Table;
struct Table_PCStory;

namespace StoryScreens {

DataManager& Store();

// Fills `table` with one "UIStoryCondition" row for each used start condition of the episode, in slot order. A met
// condition is marked with text 325, in green when `green`. Says, per slot, whether it is empty or met.
std::array<bool, 3> FillConditions(const Ref<Table>& table, const Table_PCStory& story, bool green);

// The story file that holds the episode, in table order; empty for none.
const Records<Table_PCStory>& FileOf(int32_t storyNo);

// An instance of the template on the first interface root, pushed on the back key's stack.
Ref<Object> OpenPushed(std::string_view templateName);

}  // namespace StoryScreens
}  // namespace corvane
