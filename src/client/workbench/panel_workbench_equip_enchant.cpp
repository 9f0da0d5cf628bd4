// The equipment enchant tab: a target piece, up to 17 other pieces as materials, the level their points carry the
// target to, the attributes before and after, and the cost in metal, nutrient and power less the enchant-cost
// research. The reckonings are the workbench's own (model/equip_enchant.h), which the server applies too.
#include <algorithm>

#include <fmt/format.h>

#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_item_inventory.h"
#include "client/inventory/panel_item_mat_inventory.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/ui/number_animations.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/equip_enchant.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_disassemble_cells.h"
#include "client/workbench/ui_enchant_material.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Localization numbers for the message boxes: two for the enchant button pressed without a target
// or materials, two for the empty material cell.
constexpr int kNoTarget = 163, kNoMaterial = 164, kNoTargetForMaterial = 156, kAtTheTop = 849;
// The research's share off each cost.
constexpr int kDiscountText = 506;
constexpr float kGlideSeconds = 0.5f;
constexpr char kSuccessSound[] = "Character_Item_Complete_SFX";

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The research's effect as a fraction off the cost. Without the research, or with an effect that
// does not parse, it is 0 and the full cost stands.
float EnchantDiscount() {
    const Shared<ResearchInfo> research = Common::Store().GetResourceSearchInfo(RESEARCH_RESULT::ENCHANTCOST_DOWN);
    return research ? TryParse<float>(research->EffectValue).value_or(0.0f) : 0.0f;
}

// The bar glides from where it stands; above 1 it shows full.
void GlideEnchantBar(const Ref<TweenSlider>& tween, float to) {
    const Ref<ProgressBar> bar = tween ? tween->GetObject()->Get<ProgressBar>() : nullptr;
    if (bar) TweenSlider::Begin(bar, kGlideSeconds, to);
}

// The points of the materials alone, without those the target already carries. An empty list gives
// 0.
double MaterialPoints(const Records<ItemInfo>& materials) {
    double points = 0;
    for (const Shared<ItemInfo>& material : materials) {
        points += EquipEnchant::MaterialPoints(Common::Store(), material->ItemKeyString);
    }
    return points;
}

}  // namespace

// The target, its table row and its materials are cleared together, since the row and the
// materials mean nothing without the target. The labels change only at the next OnRefreshEnchant.
void Panel_Workbench::InitEquipEnchantData() {
    TargetItem = nullptr;
    tableItemEquip = nullptr;
    NeedItem.clear();
}

void Panel_Workbench::RefreshResourceEquipEnchant() {
    const DataManager& store = Common::Store();
    SetText(_lblCurMetal, Common::ConvertCommaNumber(store.Metal));
    SetText(_lblCurNutrient, Common::ConvertCommaNumber(store.Nutrient));
    SetText(_lblCurPower, Common::ConvertCommaNumber(store.Power));
    // What the player holds has changed, so what he lacks may have too.
    if (TargetItem && !NeedItem.empty()) CalNeedResource(MaterialPoints(NeedItem));
}

// Rebuilds the tab from TargetItem and NeedItem. Without a target everything falls back to dashes
// and zeros. With one, the material cells are made while their points are summed, and the sum then
// feeds the bar, the cost and the level preview.
void Panel_Workbench::OnRefreshEnchant() {
    RefreshResourceEquipEnchant();
    if (_gridEnchant) _gridEnchant->GetObject()->DestroyChildren();
    // Hidden first for both cases; CalNeedResource shows it again when there is a cost and a
    // research that lowers it.
    if (_goEnchantResearchDown) _goEnchantResearchDown->SetActive(false);
    const auto glide = [this](float to) { GlideEnchantBar(_twSliderAfter, to); };
    if (!TargetItem) {
        CreateEmptyMatrial();
        if (_goEnchantEquipSelect) _goEnchantEquipSelect->SetActive(true);
        if (_sprEnchantIcon) _sprEnchantIcon->GetObject()->SetActive(false);
        for (const Ref<Object>& frame : _sprEnchantGradeFrame) frame->SetActive(false);
        if (_goAfterStat) _goAfterStat->SetActive(false);
        for (const Ref<Label>& label : {_lblTargetItemDesc, _lblEnchantBeforeDesc, _lblEnchantAfterDesc,
                                        _lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower}) {
            SetText(label, "-");
        }
        SetText(_lblEnchantBeforeDetailDesc, "");
        SetText(_lblEnchantAfterDetailDesc, "");
        SetText(_lblEnchantUpCount, "+0");
        SetText(_lblEnchantExp, "- / -");
        glide(0);
        _totalEquipExp = 0;
    } else {
        if (_goEnchantEquipSelect) _goEnchantEquipSelect->SetActive(false);
        // The row is looked up again at each refresh, so it belongs to the current target before
        // LevelCheck and EnchantDesc read it.
        tableItemEquip = Common::Store().GetTableItemEquip(TargetItem->ItemKeyString);
        const Table_ItemEquip& row = *tableItemEquip;
        if (_texEnchantIcon) _texEnchantIcon->GetObject()->SetActive(true);
        WorldUi::SetSprite(_sprEnchantGrade, Common::GetItemGradeSpriteNameCommon(TargetItem->ItemType, row.ItemGrade));
        if (_sprEnchantIcon) {
            _sprEnchantIcon->GetObject()->SetActive(true);
            WorldUi::SetSprite(_sprEnchantIcon, row.ImgName);
        }
        for (size_t i = 0; i < _sprEnchantGradeFrame.size(); ++i) {
            // The frames begin at grade 2: grade 2 lights frame 0 and grade 4 lights frame 2.
            // Grade 1 gives -1, which matches no frame, so none is lit.
            _sprEnchantGradeFrame[i]->SetActive(static_cast<int>(i) == row.ItemGrade - 2);
        }
        // The points needed for the level right above the target's present one. The removal
        // handlers below keep this value, which holds because a new target always brings a refresh
        // and new cells.
        const int32_t firstRequire =
            EquipEnchant::Requirement(Common::Store(), tableItemEquip, TargetItem->EnchantLevel + 1);
        SetText(_lblEnchantItemName, row.ItemName);
        SetText(_lblEnchantItemLevel, std::to_string(TargetItem->EnchantLevel));
        const std::string grade = std::to_string(row.ItemGrade);
        // The sum is shared because the removal handlers outlive this call and must all lower the
        // same number. With materials of 100, 200 and 300 the sum is 600; removing the second
        // leaves 400, and removing the first then leaves 300. With a copy each, the second removal
        // would start from 600 again.
        auto points = std::make_shared<double>(0);
        for (const Shared<ItemInfo>& material : NeedItem) {
            *points += EquipEnchant::MaterialPoints(Common::Store(), material->ItemKeyString);
            // The material's points are already in the sum by now, so a missing grid or cell
            // changes the picture but not the reckoning.
            if (!_gridEnchant) continue;
            const Ref<Object> made = MakeFromTemplate("UIDisassembleItem", _gridEnchant->GetObject());
            const Ref<UIDisassembleItem> cell = made ? made->Get<UIDisassembleItem>() : nullptr;
            if (!cell) continue;
            // A removal takes out its own cell and updates the figures without a full refresh, so
            // the other cells and the scroll position stay. Its points are looked up as they were
            // when added, so the sum loses just what this piece gave.
            cell->SetMatrial(material, Bind([this, cell, material, firstRequire, points, grade] {
                                 cell->GetObject()->Destroy();
                                 if (_gridEnchant) _gridEnchant->Reposition();
                                 const double given =
                                     EquipEnchant::MaterialPoints(Common::Store(), material->ItemKeyString);
                                 *points -= given;
                                 DestoryNeedItem(firstRequire, *points, grade, material);
                             }));
        }
        // The bar and the level count the points already in the target as well as the materials.
        // The cost below is given the materials' points alone. This must be set before LevelCheck,
        // since EnchantDesc reads it.
        _totalEquipExp = TargetItem->EnchantPoint + *points;
        glide(EquipEnchant::BarFill(_totalEquipExp, firstRequire));
        // Made after the material cells, so it is the last child of the grid.
        CreateEmptyMatrial();
        CalNeedResource(*points);
        LevelCheck(firstRequire, _totalEquipExp, grade);
    }
    if (_gridEnchant) {
        // Works once and clears itself, so the Reposition after a removal does not throw the list
        // to the bottom.
        _gridEnchant->Repositioned = Bind([this] {
            if (_scrollViewEquipEnchant) _scrollViewEquipEnchant->ResetPositionBottom();
            _gridEnchant->Repositioned = nullptr;
        });
        _gridEnchant->Reposition();
    }
    // Every refresh switches the success effect off, so it does not linger over a changed target
    // or new materials.
    ItemEnchantEffect(false);
}

void Panel_Workbench::CreateEmptyMatrial() {
    if (!_gridEnchant) return;
    const Ref<Object> made = MakeFromTemplate(UIEnchantMaterial::kTemplate, _gridEnchant->GetObject());
    const Ref<UIEnchantMaterial> cell = made ? made->Get<UIEnchantMaterial>() : nullptr;
    if (!cell) return;
    // The conditions are tested at the press and not when the cell is made, so the cell can stand
    // in the grid without a target and then explain why no picker opens.
    cell->SetEmpyMatrial(Bind([this] {
        if (!TargetItem) {
            ShowMessageBox(Localization::Get(kNoTargetForMaterial), "", "", MessageType::OK, nullptr, nullptr);
            return;
        }
        if (TargetItem->EnchantLevel >= Const::MAX_ITEM_ENCHANT_LEVEL) {
            ShowMessageBox(Localization::Get(kAtTheTop), "", "", MessageType::OK, nullptr, nullptr);
            return;
        }
        const Ref<Object> made = MakeFromTemplate(Panel_ItemMatInventory::kTemplate, GetObject());
        const Ref<Panel_ItemMatInventory> picker = made ? made->Get<Panel_ItemMatInventory>() : nullptr;
        if (!picker) return;
        // The picker gets the present materials to start from, and its answer replaces the list as
        // a whole.
        picker->SetMaterial(TargetItem, NeedItem, Bind([this](Records<ClientItemInfo> chosen) {
                                NeedItem.clear();
                                for (const Shared<ClientItemInfo>& item : chosen) {
                                    // The target is left out should the answer contain it, which
                                    // keeps the rule that a piece is not its own material.
                                    if (!TargetItem || item->ItemSN != TargetItem->ItemSN) NeedItem.push_back(item);
                                }
                                OnRefreshEnchant();
                            }));
    }));
}

// The target chosen in the picker: a piece can never be its own material, and a piece at the top takes none.
void Panel_Workbench::ChooseEnchantTarget(Shared<ClientItemInfo> item) {
    // An empty item is allowed: the row becomes null and the refresh shows the tab without a
    // target.
    TargetItem = std::move(item);
    tableItemEquip = TargetItem ? Common::Store().GetTableItemEquip(TargetItem->ItemKeyString) : nullptr;
    if (TargetItem) {
        // Materials picked for an earlier target are kept, apart from the piece that has now
        // become the target itself.
        std::erase_if(NeedItem,
                      [&](const Shared<ItemInfo>& material) { return material->ItemSN == TargetItem->ItemSN; });
        if (TargetItem->EnchantLevel >= Const::MAX_ITEM_ENCHANT_LEVEL) NeedItem.clear();
    }
    OnRefreshEnchant();
}

void Panel_Workbench::OnBtnEnchantEquipSelect() {
    const Ref<Object> made = MakeFromTemplate(Panel_ItemInventory::kTemplate, GetObject());
    const Ref<Panel_ItemInventory> picker = made ? made->Get<Panel_ItemInventory>() : nullptr;
    // The answer goes through ChooseEnchantTarget, so its rules on materials hold for a target
    // picked here.
    if (picker) picker->SetEnchant(Bind([this](Shared<ClientItemInfo> item) { ChooseEnchantTarget(item); }));
}

// Clears the target and its materials, shows the empty tab and goes straight on to the picker. The
// clearing comes first, so the tab stands empty until the picker answers.
void Panel_Workbench::OnBtnEnchantEquipRemove() {
    InitEquipEnchantData();
    OnRefreshEnchant();
    OnBtnEnchantEquipSelect();
}

// Shows the cost of using materials worth this many points and notes which resources fall short.
// It runs for the preview, after a removal, when the player's resources change, and once more at
// the press of the enchant button.
void Panel_Workbench::CalNeedResource(double materialPoints) {
    // The discount is already inside the cost. The percentage written beside it further down only
    // tells the player about it and must not be taken off again.
    const std::optional<std::array<int32_t, 3>> cost =
        TargetItem ? EquipEnchant::Cost(Common::Store(), TargetItem->EnchantLevel, materialPoints, EnchantDiscount())
                   : std::nullopt;
    if (!cost) {
        if (_goEnchantResearchDown) _goEnchantResearchDown->SetActive(false);
        for (const Ref<Label>& label : {_lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower}) {
            SetText(label, "-");
        }
        SetText(_lblEnchantResearchDown, "0%");
        return;
    }
    // The lack is reset before the loop, which only ever sets it, so a shortage from an earlier
    // reckoning does not carry over.
    _resourceLack = false;
    _metalNeed = _nutrientNeed = _powerNeed = 0;
    const DataManager& store = Common::Store();
    const float discount = EnchantDiscount();
    // The three arrays and the cost share one order, metal, nutrient, power, so that one index
    // serves them all.
    const std::array<Ref<Label>, 3> labels{_lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower};
    const std::array<int64_t, 3> held{store.Metal, store.Nutrient, store.Power};
    const std::array<int32_t*, 3> lacking{&_metalNeed, &_nutrientNeed, &_powerNeed};
    const std::string percent = Common::ConvertCommaNumber(double{discount} * 100);
    for (size_t i = 0; i < 3; ++i) {
        const int32_t need = (*cost)[i];
        std::string text;
        // Holding exactly the amount needed is enough. On a shortage the whole need is stored, not
        // the difference: a cost of 500 metal with 300 held stores 500. Resources that suffice
        // keep 0.
        if (need >= 0 && held[i] < need) {
            // The colour goes in front of the number, so it is assigned first and the rest is
            // appended to it.
            text = Common::COLOR_RED;
            *lacking[i] = need;
            _resourceLack = true;
        }
        text += std::to_string(need);
        if (discount != 0) text += " " + Localization::Format(kDiscountText, percent) + "%";
        SetText(labels[i], text);
    }
    SetText(_lblEnchantResearchDown, (discount != 0 ? percent : std::string("0")) + "%");
    if (_goEnchantResearchDown) _goEnchantResearchDown->SetActive(discount != 0);
}

// Finds how far the total points carry the target and shows the gain in levels. The block with the
// later attributes appears only when at least one level is gained.
void Panel_Workbench::LevelCheck(int32_t, double totalPoints, const std::string&) {
    if (!TargetItem || !tableItemEquip) return;
    const EquipEnchantLevel reach =
        EquipEnchant::Reach(Common::Store(), tableItemEquip, TargetItem->EnchantLevel, totalPoints);
    _enchantUpCount = reach.upCount;
    SetText(_lblEnchantUpCount, "+" + std::to_string(_enchantUpCount));
    if (_goAfterStat) _goAfterStat->SetActive(_enchantUpCount > 0);
    EnchantDesc(reach.reached);
}

// Fills the texts before and after. The level comes in as an argument, but the points line is
// worked out from _totalEquipExp, so that must be up to date first; both OnRefreshEnchant and
// DestoryNeedItem set it before they call LevelCheck.
void Panel_Workbench::EnchantDesc(int32_t reachedLevel) {
    if (!TargetItem || !tableItemEquip) return;
    const Table_ItemEquip& row = *tableItemEquip;
    SetText(_lblTargetItemDesc, Common::GetItemDesc(*TargetItem));
    SetText(_lblEnchantBeforeDesc, Common::GetItemDesc(*TargetItem));
    SetText(_lblEnchantBeforeDetailDesc, Common::GetEquipOnlyDetailDesc(row, TargetItem->EnchantLevel));
    SetText(_lblEnchantAfterDesc, Common::GetEquipDesc(row, reachedLevel));
    SetText(_lblEnchantAfterDetailDesc, Common::GetEquipOnlyDetailDesc(row, reachedLevel));
    const EquipEnchantLevel reach =
        EquipEnchant::Reach(Common::Store(), tableItemEquip, TargetItem->EnchantLevel, _totalEquipExp);
    // The left number is the points gathered within the level reached, the right one what the next
    // level needs, so both move on when the materials carry the target up.
    SetText(_lblEnchantExp, fmt::format("{}", reach.pointsInto) + " / " + std::to_string(reach.nextNeed));
}

// Brings the figures in line after a material's cell is gone. The points passed in must already be
// without that material, as the cell's handler sees to.
void Panel_Workbench::DestoryNeedItem(int32_t firstRequire, double points, const std::string& gradeText,
                                      const Shared<ItemInfo>& material) {
    _totalEquipExp = TargetItem ? TargetItem->EnchantPoint + points : 0;
    GlideEnchantBar(_twSliderAfter, EquipEnchant::BarFill(_totalEquipExp, firstRequire));
    // The search compares the pointers, not the contents, so it finds the very record the cell was
    // made from. If it is no longer in the list, nothing is erased.
    const auto found = std::ranges::find(NeedItem, material);
    if (found != NeedItem.end()) NeedItem.erase(found);
    CalNeedResource(points);
    LevelCheck(firstRequire, _totalEquipExp, gradeText);
}

// Tests the target, the materials and the stock in that order, and sends the request only when all
// three hold. Each failure tells the player and leaves the selection as it was.
void Panel_Workbench::OnBtnEnchantDecision() {
    if (!TargetItem) {
        ShowMessageBox(Localization::Get(kNoTarget), "", "", MessageType::OK, nullptr, nullptr);
        return;
    }
    if (NeedItem.empty()) {
        ShowMessageBox(Localization::Get(kNoMaterial), "", "", MessageType::OK, nullptr, nullptr);
        return;
    }
    // The stock is tested at the press, so that what was bought since the preview counts.
    CalNeedResource(MaterialPoints(NeedItem));
    if (_resourceLack) {
        // Only the resources that fall short carry an amount here; the others are passed as 0.
        Common::IsCheckNeedResource(*this, _metalNeed, _nutrientNeed, _powerNeed);
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_ENCHANT(WorldUi::Token(), WorldUi::Wid(), Shared<ItemInfo>(TargetItem), NeedItem);
}

void Panel_Workbench::ItemEnchantEffect(bool on) {
    if (_particleItemEnchant) _particleItemEnchant->SetActive(on);
}

void Panel_Workbench::HandlePakcetEnchant(W2C_ENCHANT& reply) {
    ShowWaitMessage(false, false);
    const EnchantResult& result = *reply.result;
    // On an error the target and the materials stay chosen, and the figures on screen remain.
    if (result.ErrorCode != 0) return;
    const Shared<ClientItemInfo> item = Common::Store().GetItem(result.ItemSN);
    if (!item) return;
    // The reply gives the new level and points outright, so they replace the old values and are
    // not added to them.
    item->EnchantLevel = result.EnchantLevel;
    item->EnchantPoint = result.EnchantPoint;
    // The list is emptied before the refresh, so that the grid, the bar and the cost are reckoned
    // from the new level with no materials.
    NeedItem.clear();
    OnRefreshEnchant();
    // This has to follow OnRefreshEnchant, which ends by switching the effect off.
    ItemEnchantEffect(true);
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(kSuccessSound), 1, 0, true);
}

}  // namespace corvane
