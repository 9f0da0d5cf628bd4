/*
 * Fills widgets that the caller owns with a stage's missions, conditions and rewards, looked up in
 * the shared store. ShowMissions and ShowRewards first clear or hide everything they were given,
 * so the same widgets can be filled again for another stage. ShowReward draws a single icon and
 * leaves its visibility to the caller.
 */
#include "client/world/stage_preview.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane::StagePreview {
namespace {

constexpr std::string_view kWonPrefix = "[c][89D800FF]★ ";
constexpr std::string_view kOpenPrefix = "[c][65ffde]☆ ";
constexpr std::string_view kNoPicture = "Icon_Inventory";

void ShowIcon(const Ref<Image>& icon, bool show) {
    icon->GetObject()->SetActive(show);
}

}  // namespace

void ShowMissions(const Table_MapStage& stage, const std::vector<Ref<Label>>& lines,
                  const std::vector<Ref<Object>>& wonMarks) {
    const DataManager& store = WorldUi::Store();
    std::vector<std::string> texts;
    for (const std::string* key :
         {&stage.StageMission1, &stage.StageMission2, &stage.StageMission3, &stage.StageMission4}) {
        if (const Shared<Table_MissionObject> mission = store.GetTableMission(*key)) {
            texts.push_back(mission->Mission_ObjectString);
        }
    }
    // Stays all zeros when the stage has no clear record, which shows each mission as open. Four
    // entries match the four mission keys, so the index used below stays in range.
    std::vector<int> won(4, 0);
    if (const Shared<ClientStageClearInfo> clear = store.GetStageClearInfo(std::string_view(stage.Key))) {
        for (size_t k = 0; k < won.size() && k < clear->MissionInfoList.size(); ++k) {
            won[k] = clear->MissionInfoList[k]->SuccessYN;
        }
    }
    for (const Ref<Object>& mark : wonMarks) mark->SetActive(false);
    for (const Ref<Label>& line : lines) line->SetText("");
    for (size_t k = 0; k < texts.size() && k < lines.size(); ++k) {
        // Any flag other than 1 counts as open. The line still gets its star prefix when there are
        // fewer marks than lines.
        const bool done = won.at(k) == 1;
        if (done && k < wonMarks.size()) wonMarks[k]->SetActive(true);
        lines[k]->SetText(std::string(done ? kWonPrefix : kOpenPrefix) + texts[k]);
    }
}

// Joins with a break only between kept lines: "A", "0", "B" gives "A" and "B" on two lines, and
// three "0" give an empty text.
std::string Conditions(const std::string& first, const std::string& second, const std::string& third) {
    std::string text;
    for (const std::string* line : {&first, &second, &third}) {
        if (*line == "0") continue;
        if (!text.empty()) text += "\n";
        text += *line;
    }
    return text;
}

void ShowReward(const Ref<Image>& icon, const std::string& key) {
    // Every fill starts afresh, so that a material or an unknown key never keeps the last stage's picture.
    const WorldUi::RewardIcon reward = WorldUi::IconOf(key);
    WorldUi::SetSprite(icon, reward.sprite.empty() ? kNoPicture : std::string_view(reward.sprite));
    WorldUi::SetTooltip(icon->GetObject(), reward.name);
}

void ShowRewards(const std::string& stageKey, const std::vector<Ref<Image>>& characters,
                 const std::vector<Ref<Image>>& items) {
    for (const Ref<Image>& icon : characters) ShowIcon(icon, false);
    for (const Ref<Image>& icon : items) ShowIcon(icon, false);
    const DataManager& store = WorldUi::Store();
    const Shared<Table_StageRewardView> view = store.GetTableStageRewardView(stageKey);
    // Without a reward view all icons stay hidden from the loops above.
    if (!view) return;
    size_t next = 0;
    for (const std::string& key : view->Reward_Char) {
        if (key.empty() || next >= characters.size()) continue;
        ShowIcon(characters[next], true);
        // A key without a character row does not use up its icon, although it is already switched
        // on. For rows a and b with an unknown x between them, a takes icon 0, x switches on icon
        // 1 and b then fills it.
        if (!store.GetTablePC(key)) continue;
        ShowReward(characters[next], key);
        ++next;
    }
    // Hides the unused icons, including one that an unknown last key switched on without filling.
    for (size_t i = next; i < characters.size(); ++i) ShowIcon(characters[i], false);
    next = 0;
    for (const std::string& key : view->Reward_Item) {
        if (key.empty() || next >= items.size()) continue;
        ShowIcon(items[next], true);
        // Items have no row check, so an unknown key takes up an icon here, unlike in the
        // character loop.
        ShowReward(items[next], key);
        ++next;
    }
}

}  // namespace corvane::StagePreview
