/*
 * Builds a table of skin cells, keeps one skin marked and passes it on when the choice is
 * confirmed. SetCoreSkinList fills the table and gives each cell SetSelectSkin as its callback, so
 * a tap and the opening mark take the same path. A cell knows only its own skin, while the panel
 * holds the mark and the opener's callback. OnBtnSelectSkin reads both, so the list has to be set
 * before a confirmation can answer anything.
 */
#include "client/character/panel_core_set_skin.h"

#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/world/world_ui.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UICoreSetSkin);
REGISTER_COMPONENT(Panel_CoreSetSkin);

void UICoreSetSkin::Describe(Binder<UICoreSetSkin>& b) {
    b.FIELD(_sprSkinIcon).FIELD(_goSelect).METHOD(OnBtnSelect);
}

void UICoreSetSkin::SetTableSkin(const Shared<Table_CharSkin>& skin,
                                 Callback<void(const Shared<Table_CharSkin>&)> select) {
    _goSelect->SetActive(false);
    _tableSkin = skin;
    WorldUi::SetSprite(_sprSkinIcon, skin->PCInvenIconID);
    _callbackSelect = std::move(select);
}

void UICoreSetSkin::OnBtnSelect() {
    if (_callbackSelect) _callbackSelect(_tableSkin);
}

void UICoreSetSkin::SetSelect(bool selected) {
    _goSelect->SetActive(selected);
}

void Panel_CoreSetSkin::Describe(Binder<Panel_CoreSetSkin>& b) {
    b.FIELD(_scrollView).FIELD(_table).METHOD(OnBtnSelectSkin).METHOD(OnBack);
}

void Panel_CoreSetSkin::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_CoreSetSkin::OnDestroy() {
    _callbackSelect = nullptr;
    Panel_Base::OnDestroy();
}

void Panel_CoreSetSkin::SetCoreSkinList(const Shared<ClientPcInfo>& target, const Shared<PCEquipSlotInfo>& core,
                                        Callback<void(const Shared<Table_CharSkin>&)> answer) {
    // The list is emptied together with the table, so SetSelectSkin does not reach cells from an
    // earlier call.
    coreSetSkinList.clear();
    for (const Ref<Object>& child : _table->GetObject()->Children()) child->Destroy();
    _callbackSelect = std::move(answer);
    _SelectPCInfo = target;
    // Fallback mark, kept when there is no core or its SkinKeyString matches no cell; it is null
    // if the character's skin list is empty.
    Shared<Table_CharSkin> marked = target->ListCharSkin().empty() ? nullptr : target->ListCharSkin().front();
    for (const Shared<Table_CharSkin>& skin : Common::GetTableSkinEnableEquipContainsDefault(*target)) {
        const Ref<Object> cell = WorldUi::Open("UICoreSetSkin", _table->GetObject());
        // A skin whose cell cannot be opened is passed over, so it cannot become the mark here
        // either.
        if (!cell) continue;
        const Ref<UICoreSetSkin> view = cell->Get<UICoreSetSkin>();
        view->SetTableSkin(skin, Bind(&Panel_CoreSetSkin::SetSelectSkin));
        coreSetSkinList.push_back(view);
        if (core && skin->Key == core->SkinKeyString) marked = skin;
    }
    Common::SetTableAlignment(*_scrollView, *_table);
    SetSelectSkin(marked);
}

void Panel_CoreSetSkin::SetSelectSkin(const Shared<Table_CharSkin>& skin) {
    for (const Ref<UICoreSetSkin>& cell : coreSetSkinList) cell->SetSelect(cell->TableSkin() == skin);
    _SelectSkin = skin;
}

// Closes itself first, then answers: the answer may open the next box.
void Panel_CoreSetSkin::OnBtnSelectSkin() {
    // Both are copied to locals because OnDestroy clears _callbackSelect, and the answer has to
    // outlive the panel's closing.
    const Callback<void(const Shared<Table_CharSkin>&)> answer = _callbackSelect;
    const Shared<Table_CharSkin> skin = _SelectSkin;
    KeyListener::GetClass()->DeletePopupObj();
    if (answer) answer(skin);
}

}  // namespace corvane
