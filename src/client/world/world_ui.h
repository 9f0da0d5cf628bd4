// Small pieces that the world screens share: the account's store and login, pictures by name, the item names that
// tooltips show, and opening a template under the first interface root.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class DataManager;
class Image;
class Picture;
struct Table_Reward;

namespace WorldUi {

DataManager& Store();
const std::string& Token();
uint64_t Wid();

// An instance of the interface template under `parent`, the first interface root when none.
Ref<Object> Open(std::string_view templateName, const Ref<Object>& parent = nullptr);
// The same, pushed on the back key's stack.
Ref<Object> OpenPushed(std::string_view templateName);
template <class Screen>
Ref<Screen> OpenScreen(const Ref<Object>& parent = nullptr) {
    const Ref<Object> opened = Open(Screen::kTemplate, parent);
    return opened ? opened->Get<Screen>() : nullptr;
}

// A sprite of any atlas; an empty or unknown name shows nothing.
void SetSprite(const Ref<Image>& image, std::string_view name);
// A picture of a bundle; the picture keeps what it showed when the bundle lacks it.
void SetTexture(const Ref<Picture>& picture, std::string_view bundle, std::string_view name);
// What a touch held on the object tells: a table row's name.
void SetTooltip(const Ref<Object>& target, std::string_view text);
// The display name of a character, item or monster key, empty for none.
std::string RowName(std::string_view key);

// The icon and the display name of one item or character key: its picture, or empty when no table has it.
struct RewardIcon {
    std::string sprite;
    std::string name;
    bool character = false;
};
RewardIcon IconOf(std::string_view key);

// The server's seconds now.
uint64_t Now();

}  // namespace WorldUi
}  // namespace corvane
