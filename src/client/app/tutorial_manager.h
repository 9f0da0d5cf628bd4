// Walks a new pilot through the first battles, the squad editor, unit making and the lobby's menus. Its whole state is
// one number, the `Index` of the current tutorial row (2000 once it is over), which the world server keeps and the
// login restores. The tutorial never drives a screen: each screen that takes part calls the end check and then the
// start check with its own guide type at a fixed moment, and a row whose group matches ends or starts.
//
//     TutorialManager::Instance()->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
//     TutorialManager::Instance()->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/app/singleton.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Label;
class Panel_TutorialGuide;
class UIExtendButton;

class TutorialManager : public SingleTon<TutorialManager> {
public:
    // Rows that screens name.
    static constexpr int32_t STAGE1_UI_BOTTOM_SHOW = 3;
    static constexpr int32_t STAGE1_PLAY_1_DELAY = 24;
    static constexpr int32_t SKIP_BATTLE_ROUND = 24;
    static constexpr int32_t SQUAD_EDIT_SELECT_1 = 101;
    static constexpr int32_t SQUAD_EDIT_SELECT_2 = 104;
    static constexpr int32_t SQUAD_EDIT_SELECT_3 = 110;
    static constexpr int32_t SQUAD_EDIT_MOVE_1 = 102;
    static constexpr int32_t SQUAD_EDIT_MOVE_2 = 105;
    static constexpr int32_t SQUAD_EDIT_ADD = 107;
    static constexpr int32_t WORKBENCH_CHAR_COMPLETE = 603;
    static constexpr uint64_t TUTORIAL_END_INDEX = 2000;
    // The additive scene of the tutorial's dialogues.
    static constexpr std::string_view kDialogScene = "Scene_Tutorial";
    static constexpr std::string_view kGuideTemplate = "Panel_TutorialGuide";

    // The current row's `Index`, or 2000 when the tutorial is over.
    uint64_t TutorialSqIndex = TUTORIAL_END_INDEX;
    // Set when the tutorial completes; the lobby reads and clears it at its start.
    bool JustCompleteted = false;
    // Runs when the tutorial completes.
    Callback<> callback;

    void OnCreate() override;
    void OnDestroy() override;

    // Progress
    // Each starts or ends the current row only when it belongs to the given group, the tutorial runs and no skip is on.
    bool CheckStartTutorial(TUTORIAL_GUIDE_TYPE type);
    // The first listed group that is the current row's; at most one row starts. A lobby group whose screen is still
    // to come is passed over first, saved as done, as a won battle's rest is.
    bool CheckStartTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types);
    void CheckEndTutorial(TUTORIAL_GUIDE_TYPE type);
    // Ends the row for each listed group equal to the group of the row current when the call began.
    void CheckEndTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types);
    void StartTutorial();
    void NextTutorial();
    // Tells the server that the group is done: it stores the row after the group's last.
    void SaveTutorialSqIndex(TUTORIAL_GUIDE_TYPE type);
    void TutorialComplete();
    void TutorialDialogStart();
    void TutorialDialogEnd();
    // What the end of the running dialogue does.
    void SetDialogEndAction(DIALOG_END_ACTION action);
    // The dialogue scene's conversation calls this once when it finishes.
    void OnConversationFinished();
    void SetSkip(bool skip) { _isSkip = skip; }
    void SetCallBack(Callback<> action) { callback = std::move(action); }
    // After a won tutorial battle: the rest of its group counts as done.
    void BattleOverwriteSave();
    void WorkBenchOverwrite();
    void SetCharMakeCompleteIndex() { TutorialSqIndex = WORKBENCH_CHAR_COMPLETE; }
    void SetTutorialAllComplete();
    void UnLoadSceneTutorial();
    void GuideUiStart();
    void GuideUiOff();

    // Queries
    bool IsTutorial() const { return TutorialSqIndex != TUTORIAL_END_INDEX; }
    bool IsTutorial(TUTORIAL_GUIDE_TYPE type) const;
    bool IsTutorial(const std::vector<TUTORIAL_GUIDE_TYPE>& types) const;
    bool IsBattleTutorial() const;
    bool IsDirectBattleStage3() const;
    bool IsGuideRoundStart() const;
    // Row 3 of the first tutorial battle holds the guide's touch until a character whose skill is ready is selected.
    bool IsBattleUiEffectShow() const;
    Shared<Table_Tutorial> GetTutorial() const;
    Shared<Table_MapStage> GetStage() const;
    Shared<Table_MapChapter> GetChapter() const;
    std::string GetDialogName() const;
    uint64_t GetNextTutorialSqIndex() const;
    uint64_t GetStartIndexByGuideType(TUTORIAL_GUIDE_TYPE type) const;

    // Squad-editor gates, by the grid cell (0 to 8, as the squad requests name it) of the character touched or of the
    // cell dropped on or filled.
    bool IsSquadEditEnablePick(int line) const;
    bool IsSquadEditEnableDrag(int line) const;
    bool IsSquadEditEnableDragEnd(int line) const;
    bool IsSquadEditEanbleAddChar(int line) const;

    // Battle support
    // Enters the current row's battle with the first squad.
    void SetTutorialBattle();
    // The first tutorial battle is played by hand: auto play and auto confirm go off.
    void SetTutorialPrefSetting();
    // The button stays in view but refuses, showing `label` with the tutorial's notice.
    void SetDisableBattleBtn(const Ref<UIExtendButton>& button, const Ref<Label>& label);

private:
    void HandlePakcetTutorialUpdateSqIndex(W2C_TUTORIAL_UPDATE_SQIDX& reply);
    // Whether a check of that group may act on the current row, which it then gives.
    Shared<Table_Tutorial> RowOfGroup(TUTORIAL_GUIDE_TYPE type) const;
    void EndRow(const Table_Tutorial& row, TUTORIAL_GUIDE_TYPE type);
    void RunStartAction(const Table_Tutorial& row);
    // Only the row of that number in the squad-editing group opens the gate.
    bool SquadGate(int line, std::initializer_list<std::pair<int, int32_t>> allowed) const;
    Routine coStartDialog();

    bool _isSkip = false;
    bool _isWait = false;
    uint64_t _saveIndex = 0;
    Ref<Panel_TutorialGuide> _guide;
    DIALOG_END_ACTION _dialogEndAction = DIALOG_END_ACTION::NONE;
    bool _dialogRunning = false;
};

}  // namespace corvane
