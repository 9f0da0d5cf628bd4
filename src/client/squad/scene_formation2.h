// The squad editor's scene: the formation stage with its practice dummies, the squad editor panel over it, and on
// entry the collection of every exploration that has come back, one after another.
#pragma once

#include <string>
#include <vector>

#include "client/app/scene_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class FormationCharacter;
class Panel_SquadInfo;

class Scene_Formation2 : public SceneBase {
public:
    static void Describe(Binder<Scene_Formation2>& b);

    // Set in the scene: the root of the preview battle, which holds the formation stage.
    Ref<Object> BattleObj;
    // The stage's cells: the dummies' places in dummy order, the squad's nine cells in cell order.
    std::vector<Ref<Object>> _transMonsterLine;
    std::vector<Ref<Object>> _listCharacterLine;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    const std::vector<Ref<FormationCharacter>>& Dummies() const { return _dummies; }
    const Ref<Panel_SquadInfo>& Panel() const { return _panel; }

    // Collects the first exploration that the server reports finished, else asks once for the statuses of those
    // whose time is up by this clock.
    void SendExplorationReward();
    void HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply);

private:
    void PlaceDummies();
    void OnSendExplorationReward();
    void ExploreAgain(const std::string& stageKey, uint32_t squadIndex);

    std::vector<Ref<FormationCharacter>> _dummies;
    Ref<Panel_SquadInfo> _panel;
};

}  // namespace corvane
