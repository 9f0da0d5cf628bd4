/*
 * Fills two popups from a Table_Research row: one that confirms a start and one that announces a
 * finished research. The confirmation opens a slot per needed item, sets the three resource costs
 * beside the store's holdings, and on its button hands control to the stored callback. The
 * completion popup works in two steps: SetResearchComplete keeps the texts and adds the node, and
 * Start writes those texts to the labels, so they must be set before Start runs.
 */
#include "client/lab/research_popups.h"

#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/lab/research_lab_article.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIResearchModuleSlot);
REGISTER_COMPONENT(Panel_ResearchMessageBox);
REGISTER_COMPONENT(Panel_ResearchLabComplete);

namespace {

constexpr int kStartText = 495;
constexpr std::string_view kShortColour = "[c][f10916]";
constexpr std::string_view kEnoughColour = "[c][ffffff]";
constexpr std::string_view kNodeTemplate = "UIResearchLabComplete";

// A cost in red when the pilot holds less; a need below zero asks for nothing.
void ShowCost(const Ref<Label>& label, int32_t cost, uint32_t held) {
    // The sign is tested before the cast, because a cost of -1 would become 4294967295 and look
    // short against nearly any holding. With a cost of 500, holding 499 turns the label red and
    // holding 500 leaves its colour alone.
    if (cost >= 0 && held < static_cast<uint32_t>(cost)) label->SetColor(Color(1, 0, 0, 1));
    label->SetText(Common::ConvertCommaNumber(cost));
}

}  // namespace

void UIResearchModuleSlot::Describe(Binder<UIResearchModuleSlot>& b) {
    b.FIELD(_lblName).FIELD(_sprIcon).FIELD(_lblRequireAmount).FIELD(_lblhaveAmount);
}

void UIResearchModuleSlot::SetResearchModuleSlot(int32_t held, const Shared<Table_ItemConsumable>& item,
                                                 std::string_view needed, std::string_view colour) {
    // Without an item row the name is blank and the icon and tooltip are left out, but both
    // amounts are still written.
    _lblName->SetText(item ? item->ItemName : std::string());
    if (item) WorldUi::SetSprite(_sprIcon, item->ImgName);
    _lblRequireAmount->SetText(std::string(colour) + std::string(needed));
    _lblhaveAmount->SetText("/ " + std::to_string(held));
    if (item) Common::AddTooltip(*_sprIcon->GetObject(), item);
}

void Panel_ResearchMessageBox::Describe(Binder<Panel_ResearchMessageBox>& b) {
    b.FIELD(_lblMessage).FIELD(_lblResearchTime).FIELD(_lblRequireMetal).FIELD(_lblRequireNutrient);
    b.FIELD(_lblRequirePower).FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_grid);
    b.METHOD(OnBtnResearch).METHOD(OnBack);
}

void Panel_ResearchMessageBox::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_ResearchMessageBox::SetResearchInfo(const Table_Research& row) {
    const DataManager& store = Common::Store();
    _lblMessage->SetText(Localization::Format(kStartText, row.Research_Name));
    _lblResearchTime->SetText(Common::ConvertSecToTimeString(std::max(row.Research_Time, 0)));
    for (size_t i = 0; i < row.NeedItemKeyString.size(); ++i) {
        const std::string& key = row.NeedItemKeyString[i];
        const int32_t held = store.GetItemConsumableStackCount(key);
        // Keys and counts are matched by index, and a key past the end of the counts needs 0.
        // Holding 3 of a needed 5 gives the short colour; holding exactly 5 is enough.
        const int32_t need = i < row.NeedItemCount.size() ? row.NeedItemCount[i] : 0;
        const Ref<Object> line = WorldUi::Open(UIResearchModuleSlot::kTemplate, _grid->GetObject());
        if (!line) continue;
        line->Get<UIResearchModuleSlot>()->SetResearchModuleSlot(
            held, store.GetTableItemConsumable(key), std::to_string(need), held < need ? kShortColour : kEnoughColour);
    }
    _grid->Reposition();
    _lblMetal->SetText("/ " + store.ConvertMetal());
    _lblNutrient->SetText("/ " + store.ConvertNutrient());
    _lblPower->SetText("/ " + store.ConvertPower());
    ShowCost(_lblRequireMetal, row.MetalCost, store.Metal);
    ShowCost(_lblRequireNutrient, row.NutrientCost, store.Nutrient);
    ShowCost(_lblRequirePower, row.PowerCost, store.Power);
}

void Panel_ResearchMessageBox::OnBtnResearch() {
    if (!callback) return;
    // The callback moves to a local and the member is cleared first, so confirm stays valid
    // whatever OnBack does to this panel.
    const Callback<> confirm = std::exchange(callback, nullptr);
    OnBack();
    confirm();
}

void Panel_ResearchLabComplete::Describe(Binder<Panel_ResearchLabComplete>& b) {
    b.FIELD(labelMessage).FIELD(labelSubMessage).FIELD(lableTitle).FIELD(topTable).FIELD(childTable);
    b.METHOD(Click_OK);
}

void Panel_ResearchLabComplete::SetResearchComplete(std::string message, const Shared<Table_Research>& row) {
    msg = std::move(message);
    // A description of "0" means none: subMsg is left alone, and while it is empty Start keeps the
    // second label hidden. The row must not be null.
    if (row->Research_ResultDesc != "0") subMsg = row->Research_ResultDesc;
    AddResearchIcon(row);
}

void Panel_ResearchLabComplete::AddResearchIcon(const Shared<Table_Research>& row) {
    const Ref<Object> node = WorldUi::Open(kNodeTemplate, childTable->GetObject());
    if (!node) return;
    if (const Ref<UIResearchLabArticle> article = node->GetInChildren<UIResearchLabArticle>(Search::All)) {
        article->SetCallBack(row, nullptr);
    }
    // The newest node goes to the front: adding A and then B leaves B before A.
    node->SetSiblingIndex(0);
}

Ref<Object> Panel_ResearchLabComplete::GetChildTable() const {
    return childTable->GetObject();
}

void Panel_ResearchLabComplete::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    topTable->ChildTable = childTable;
    labelMessage->SetText(msg);
    labelSubMessage->GetObject()->SetActive(false);
    if (!subMsg.empty()) {
        labelSubMessage->GetObject()->SetActive(true);
        labelSubMessage->SetText(subMsg);
        // A size of 0 keeps the font size the label already has.
        if (subMsgFontSize != 0) labelSubMessage->FontSize = static_cast<float>(subMsgFontSize);
        if (subMsgOutline) labelSubMessage->Outline = 2;
    }
    if (!title.empty()) lableTitle->SetText(title);
    Relayout();
}

void Panel_ResearchLabComplete::Relayout() {
    // The inner table goes first, so the outer one is arranged with the inner rows already in
    // place.
    childTable->Reposition();
    topTable->Reposition();
}

void Panel_ResearchLabComplete::ShowUpdate(float) {
    Relayout();
}

void Panel_ResearchLabComplete::ShowComplete() {
    Relayout();
}

void Panel_ResearchLabComplete::Click_OK() {
    KeyListener::Instance()->DeletePopupObj();
}

}  // namespace corvane
