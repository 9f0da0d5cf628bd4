/*
 * Builds one cell per drawn item and plays their reveals in turn, keeping the popup from closing
 * meanwhile. SetShopGotcha instantiates the cells into the grid and queues them in _listGotcha;
 * Start raises the shared isPlaySequence flag and launches RevealSequence, which walks that list
 * and lowers the flag at the end. The list must be complete before the walk begins, since adding
 * to the vector while the routine is suspended could invalidate its loop. A cell keeps _grade from
 * SetResultItem, and SetAnimator later picks the animation and sound by it.
 */
#include "client/shop/panel_open_shopbox.h"

#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/model/shop_records.h"
#include "client/world/world_ui.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(UIItemGotcha);
REGISTER_COMPONENT(Panel_Open_shopbox);

namespace {

constexpr int kLowestFramedGrade = 2;

void PlayUiSound(std::string_view clip) {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    if (sound) sound->PlaySFXUI(sound->LoadAudioSFX(std::string(clip)));
}

}  // namespace

void UIItemGotcha::Describe(Binder<UIItemGotcha>& b) {
    b.FIELD(_sprItemIcon).FIELD(_lblDesc).FIELD(_lblItemName).FIELD(_lblItemCount).FIELD(_animator);
    b.FIELD(_sprCurRankIcon).FIELD(_goRankFrame);
}

// Entry 0 is the frame of grade 2, so grade 5 lights entry 3, while grade 1 gives -1 and lights
// nothing. This only turns a frame on; SetResultItem has to turn the others off first.
void UIItemGotcha::ShowFrame(int grade) {
    const int index = grade - kLowestFramedGrade;
    if (index >= 0 && index < static_cast<int>(_goRankFrame.size()) && _goRankFrame[static_cast<size_t>(index)]) {
        _goRankFrame[static_cast<size_t>(index)]->SetActive(true);
    }
}

void UIItemGotcha::SetResultItem(const GachaRewardInfo& item) {
    ITEM_TYPE type = ITEM_TYPE::__MAX__;
    const Shared<ItemRow> row = Common::Store().GetTableItem(item.ItemKeyString, type);
    // Materials and items without a table row keep this grade, so they play the ordinary reveal.
    _grade = kLowestFramedGrade;
    _sprCurRankIcon->GetObject()->SetActive(false);
    for (const Ref<Object>& frame : _goRankFrame) {
        if (frame) frame->SetActive(false);
    }
    if (row) {
        _lblItemName->SetText(row->ItemName);
        // An equipment description carries its attribute values.
        const Shared<Table_ItemEquip> equip = Common::Store().GetTableItemEquip(item.ItemKeyString);
        _lblDesc->SetText(equip ? Common::GetItemDesc(*equip) : row->ItemDesc);
        WorldUi::SetSprite(_sprItemIcon, row->ImgName);
        _sprItemIcon->GetObject()->SetActive(true);
        // Materials get neither rank icon nor frame, consumables get the frame alone, and other
        // types get both.
        if (type != ITEM_TYPE::MATERIAL) {
            if (type != ITEM_TYPE::CONSUMABLE) {
                WorldUi::SetSprite(_sprCurRankIcon, Common::GetItemGradeSpriteName(row->ItemType, row->ItemGrade));
                _sprCurRankIcon->GetObject()->SetActive(true);
            }
            ShowFrame(row->ItemGrade);
            _grade = row->ItemGrade;
        }
    } else {
        _lblItemName->SetText("");
        _lblDesc->SetText("");
        _sprItemIcon->GetObject()->SetActive(false);
    }
    _lblItemCount->SetText("x" + std::to_string(item.ItemCount));
}

void UIItemGotcha::SetAnimator() {
    const bool highest = _grade == kHighestGrade;
    _animator->SetTrigger(highest ? "SS_Rank" : "Other_Rank");
    PlayUiSound(highest ? "pick_SS" : "pick_basic");
}

void Panel_Open_shopbox::Describe(Binder<Panel_Open_shopbox>& b) {
    b.FIELD(_grid);
    b.Optional("duration_open", &Panel_Open_shopbox::duration_open);
    b.METHOD(OnBack);
}

// The reveal starts here, after the flag is set, so that an empty draw still ends with the box closable.
void Panel_Open_shopbox::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->isPlaySequence = true;
    StartRoutine(RevealSequence(), "RevealSequence");
}

void Panel_Open_shopbox::SetShopGotcha(const Shared<ShopBuyResult>& result) {
    if (!result || result->GachaList.empty()) return;
    const Shared<Template> cell = ResourceManager::LoadUIPrefab(UIItemGotcha::kTemplate);
    if (!cell) return;
    for (const Shared<GachaRewardInfo>& item : result->GachaList) {
        // A null entry, or a cell that could not be made, is skipped, so there can be fewer cells
        // than drawn items.
        if (!item) continue;
        const Ref<Object> made = cell->Instantiate(_grid->GetObject());
        const Ref<UIItemGotcha> gotcha = made ? made->Get<UIItemGotcha>() : nullptr;
        if (!gotcha) continue;
        gotcha->SetResultItem(*item);
        _listGotcha.push_back(gotcha);
    }
    _grid->RepositionNow = true;
}

// The pause follows the last cell too: at the default 0.25 seconds, ten cells hold the box for
// about 2.5 seconds.
Routine Panel_Open_shopbox::RevealSequence() {
    for (const Ref<UIItemGotcha>& cell : _listGotcha) {
        if (cell) cell->SetAnimator();
        co_await Seconds(duration_open);
    }
    KeyListener::GetClass()->isPlaySequence = false;
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_Open_shopbox::OnBack() {
    // Without this check a back press would close the box while RevealSequence is still walking
    // its cells.
    if (KeyListener::GetClass()->isPlaySequence) return;
    Panel_Base::OnBack();
}

}  // namespace corvane
