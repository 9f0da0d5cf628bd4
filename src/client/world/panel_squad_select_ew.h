// The sortie screen for an endless-war stage: the squads, their cost and the battle entry of the sortie screen, with
// the stage's monsters and whether it was already cleared in place of missions, rewards, friends and repeats.
#pragma once

#include <vector>

#include "client/world/panel_squad_select.h"

namespace corvane {

class Picture;
struct Table_MapStageEW;

class Panel_SquadSelectEW : public Panel_SquadSelect {
public:
    static void Describe(Binder<Panel_SquadSelectEW>& b);
    static constexpr std::string_view kTemplate = "Panel_SquadSelectEW";

    std::vector<Ref<Picture>> _txMonster;
    Ref<Label> _lblClearStageMsg;
    Shared<Table_MapStageEW> _stageEW;

    // With no row, the ladder's first stage.
    void SetTableMapStageEW(Shared<Table_MapStageEW> ew);
    void Start() override;
    void SetEWSetting();
    void CalcRequireResource() override;
};

}  // namespace corvane
