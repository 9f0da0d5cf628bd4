/*
 * Gives the world screens one way to reach the store, open templates, set pictures and tooltips,
 * and turn a table key into a name and an icon. The functions keep no state between calls; they
 * read the store and the assets anew each time. A null image, picture or tooltip target is passed
 * over quietly.
 */
#include "client/world/world_ui.h"

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_base.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/tooltip.h"

namespace corvane::WorldUi {
namespace {

constexpr std::string_view kNoPicture = "Icon_Inventory";
}  // namespace

DataManager& Store() {
    // The world screens change nothing in the store themselves; the replies do. They read it as any screen does.
    return const_cast<DataManager&>(Common::Store());
}

const std::string& Token() {
    // This is a reference to the store's own string, so a caller that needs the present value
    // later has to copy it.
    return Store().AccessToken;
}

uint64_t Wid() {
    return Store().WID;
}

uint64_t Now() {
    return Store().GetDBTimestamp();
}

Ref<Object> Open(std::string_view templateName, const Ref<Object>& parent) {
    return Hooks().AddTemplate(templateName, parent ? parent : FirstUIRootObject());
}

Ref<Object> OpenPushed(std::string_view templateName) {
    const Ref<Object> opened = Open(templateName);
    // A template that failed to open is not pushed, which keeps empty entries off the stack.
    if (opened) KeyListener::Instance()->AddPopupObj(opened);
    return opened;
}

void SetSprite(const Ref<Image>& image, std::string_view name) {
    if (!image) return;
    if (name.empty()) {
        image->Art = nullptr;
        return;
    }
    // The sources are tried in turn, and the first hit wins: item icons, sprites among the assets,
    // then the character icon bundle. Only an empty name clears the image; an unknown one ends at
    // kNoPicture.
    if (Shared<Sprite> sprite = ResourceManager::ItemIcon(name)) {
        image->Art = std::move(sprite);
        return;
    }
    if (Shared<Sprite> sprite = Assets::Find<Sprite>(name)) {
        image->Art = std::move(sprite);
        return;
    }
    // Characters' icons are pictures of their own, drawn with their portraits.
    const Shared<Bundle> icons = Assets::FindBundle(BundleNames::PcInvenIcon);
    Shared<Texture> texture = icons ? icons->Load<Texture>(name) : nullptr;
    // A picture that the bundles lack shows the plain crate rather than a blank.
    image->Art = texture ? Sprite::FromTexture(std::move(texture)) : Assets::Find<Sprite>(kNoPicture);
}

void SetTexture(const Ref<Picture>& picture, std::string_view bundle, std::string_view name) {
    if (!picture || name.empty() || !Assets::FindBundle(bundle)) return;
    if (Shared<Texture> texture = ResourceManager::LoadOptionalTexture(bundle, name)) picture->Art = std::move(texture);
}

void SetTooltip(const Ref<Object>& target, std::string_view text) {
    if (!target) return;
    if (text.empty()) {
        // Clearing needs no component, so one is looked up but not added; GetOrAdd is kept for
        // real text.
        if (const Ref<TooltipText> tip = target->Get<TooltipText>()) tip->Text.clear();
        return;
    }
    target->GetOrAdd<TooltipText>()->Text = std::string(text);
}

std::string RowName(std::string_view key) {
    return IconOf(key).name;
}

RewardIcon IconOf(std::string_view key) {
    const DataManager& store = Store();
    if (key.empty()) return {};
    // Characters come before items and items before monsters, so a key found in two tables takes
    // the earlier row. Only a character sets the flag, and a monster leaves it at its default of
    // false.
    if (const Shared<Table_PC> pc = store.GetTablePC(key)) return {pc->PCInvenIconID, pc->Name, true};
    if (const Shared<ItemRow> item = store.GetTableItem(key)) return {item->ImgName, item->ItemName, false};
    if (const Shared<Table_Monster> monster = store.GetTableMonster(key))
        return {monster->MonsterTbarIconID, monster->Name};
    return {};
}

}  // namespace corvane::WorldUi
