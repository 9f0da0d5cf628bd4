/*
 * Places and fills the popup, and builds its text from the research records in the store.
 * ResearchLines calls ResearchLine for each result and joins what comes back, an empty string
 * meaning that there is nothing to tell.
 */
#include "client/world/panel_research_tooltip.h"

#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/quest_rows.h"
#include "client/webapi/model/research_records.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ResearchTooltip);

namespace {

constexpr int kResearchLine = 504;

std::string ResearchLine(int result, int none) {
    // The caller chooses the value for no result, so it is compared as an int before the cast to
    // RESEARCH_RESULT.
    if (result == none) return {};
    const DataManager& store = WorldUi::Store();
    const Shared<ResearchInfo> research = store.GetResourceSearchInfo(static_cast<RESEARCH_RESULT>(result));
    if (!research) return {};
    const Shared<Table_Research> row = store.GetTableResearch(std::string_view(research->ResearchKeyString));
    // The effect is stored as text and as a fraction: "0.25" gives 25, and the per cent sign is
    // added after the localized text. Text that does not read as a number counts as 0.
    const double share = TryParse<double>(research->EffectValue).value_or(0.0) * 100.0;
    return Localization::Format(std::to_string(kResearchLine), row ? row->Research_Name : std::string(), share) + "%";
}

}  // namespace

void Panel_ResearchTooltip::Describe(Binder<Panel_ResearchTooltip>& b) {
    b.FIELD(_lblTitle).FIELD(_lblValue).FIELD(_go);
}

void Panel_ResearchTooltip::SetTooltip(const std::string& title, const std::string& desc, const Ref<Object>& go) {
    if (go) _go->SetPosition(go->Position());
    _lblTitle->SetText(title);
    _lblValue->SetText(desc);
}

void Panel_ResearchTooltip::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

std::string Panel_ResearchTooltip::ResearchLines(int rResult, int rResult2, int none) {
    std::string text = ResearchLine(rResult, none);
    if (const std::string second = ResearchLine(rResult2, none); !second.empty()) text += "\n" + second;
    return text;
}

}  // namespace corvane
