// The exploration dispatch screen: one stage that the player has cleared, what exploring it takes (average level,
// members, time) and brings home (resources with the research bonus, ticket items), and the eight squads to choose
// from. Entering sends the chosen squad away; the screen closes when the server agrees.
#pragma once

#include <string>
#include <vector>

#include "client/ui/color_database.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Grid;
class Image;
class Label;
class Picture;
class UISquadSelectSlot;
struct SquadInfo;

class Panel_ResourceResearch : public Panel_Base {
public:
    static void Describe(Binder<Panel_ResourceResearch>& b);
    static constexpr std::string_view kTemplate = "Panel_ResourceResearch";

    Ref<Label> _lblStageNumber;
    Ref<Label> _lblStageName;
    Ref<Label> _lbResearchTime;
    Ref<Label> _lblConditionLevel;
    Ref<Label> _lblConditionPersonnel;
    Ref<Label> _lblSquadAverageLevel;
    Ref<Label> _lblSquadPersonnel;
    Ref<Label> _lblItemAddPercentage;
    Ref<Label> _lblAddResource;
    Ref<Label> _lblGetMetal, _lblGetNutrient, _lblGetPower;
    Ref<Object> _goAddResource;
    Ref<Object> _goAddItem;
    Ref<Button> _btnAddItem;
    Ref<Grid> _grid;
    Ref<Image> _sprSelectSquadLeader;
    Ref<Label> _lblSelectSquadIndex;
    Ref<Label> _lblSelectSquadPower;
    Ref<Object> _goSelectWrapper;
    std::vector<Ref<Image>> _sprGetTicket;
    std::vector<Ref<Object>> _goGetTicket;
    std::vector<Ref<Label>> _lblGetTicket;  // what each slot brings home, raised by the item-scouting research
    ColorChangeSupport _colorSquadPerson;
    std::string _stageIndex;
    Ref<UISquadSelectSlot> _curSelect;
    Shared<SquadInfo> _curSquandInfo;

    void SetStageIndex(const std::string& stageIndex) { _stageIndex = stageIndex; }
    void Start() override;
    void OnDestroy() override;
    void OnBtnExpeditionEnter();
    // The research behind the two bonuses, in the tooltip where its template puts it; here __MAX__ stands for none.
    void OnBtnResearchTooltip(const Ref<Object>& go, const std::string& title, int rResult, int rResult2) override;
    void OnBtnBonusTooltip(const Ref<Object>& go);
    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);

private:
    bool OnSquadChosen(const Ref<UISquadSelectSlot>& row);
    void FillStage();
    void FillTickets();
};

}  // namespace corvane
