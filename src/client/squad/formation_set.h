// The formation preview stage of the squad editor: the player's 3 by 3 grid on one side and a grid of practice
// dummies on the other, and every marker that stands on their cells. It collects its markers when it starts, shows the
// add markers of empty cells, runs the move mode in which a member is sent to another cell through the tap menu, and
// shows a selected skill's reach, its splash on the dummies and the cells its buff covers, keeping the dummies that the
// skill preview attacks.
#pragma once

#include <map>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class FormationAddCharacter;
class FormationCharacter;
class FormationCharacterPick;
class Panel_SquadInfo;
class UIFormationBuffEffect;
struct Table_BuffEffect_Client;
struct Table_PC;
struct Table_SkillLevel;
struct TargetGridData;

// The cells (0 to 8) that a skill pattern covers with its reference cell `standardPoint` on the cell of slot
// `centreSlot` (1 to 9), in pattern order; entries that fall off the grid cover nothing.
std::vector<int> PlacePattern(const std::vector<TargetGridData>& pattern, int centreSlot, int standardPoint);
// Whether a buff applies to a character of this template: its body, class and role each among the buff's.
bool IsBuffPossible(const Table_PC& pc, const Table_BuffEffect_Client& buff);

class FormationSet : public Component {
public:
    static void Describe(Binder<FormationSet>& b);
    // The scene's stage; none outside the squad editor.
    static Ref<FormationSet> Instance();

    // One attack-range marker of a column: 0 to 2 the player's columns, 3 to 5 the dummies'.
    struct AttackRange {
        int LineColl = 0;
        Ref<Object> Range;
    };
    static constexpr int kColumns = 6;

    // Set in the stage template: one of each per cell, in cell order.
    std::vector<Ref<Object>> _listAttackSplashRange;
    std::vector<Ref<Object>> _listAttackSplashRangeTab;
    std::vector<Ref<Object>> _listBuffSplashRange;
    std::vector<Ref<FormationAddCharacter>> _listAddCharacter;
    std::vector<Ref<Object>> _listMoveCharacter;
    std::vector<Ref<Object>> characterlines;
    std::vector<Ref<Object>> monsterlines;

    // The member on player cell i, or none; written by the squad panel.
    std::vector<Ref<FormationCharacterPick>> _listFormationChr = std::vector<Ref<FormationCharacterPick>>(9);
    Ref<Panel_SquadInfo> PanelSquadInfo;
    // The dummies by monster cell, filled by the scene; the dummies inside the last splash, the centre's first.
    std::vector<Ref<FormationCharacter>> ListEnemy;
    std::vector<Ref<FormationCharacter>> ListTarget;
    std::vector<int> listBuffLines;

    void Start() override;

    const std::map<int, std::vector<AttackRange>>& AttackRanges() const { return _dicAttackRange; }

    // Closes the move mode, stops every preview step, starts the reset step and destroys every buff label.
    void FormaiontInit();
    void AddCharacterInit();
    void ShowAddCharacter(std::vector<int> cells);
    void ShowMoveCharacter();
    bool IsMoveMode() const;

    // Previews of the selected skill.
    void ShowAttackRange(int pos, int range);
    void ShowSplashClick(int slot);
    void ShowSplash(int slot);
    void ShowBuffSplash(int cell, Shared<Table_SkillLevel> level);
    void ShowBuffColSplash(int cell, Shared<Table_SkillLevel> level);
    void ShowBuffRowSplash(int cell, Shared<Table_SkillLevel> level);
    void ShowSystem();
    void ClearBuffeffect();
    const std::vector<Ref<UIFormationBuffEffect>>& BuffLabels() const { return _listBuffeffect; }

    // The skill preview holds the squad's controls from its start until the member's action has played.
    bool IsPreviewPlaying() const { return _previewPlaying; }
    void SetPreviewPlaying(bool playing) { _previewPlaying = playing; }

private:
    enum class BuffShape { Area, Column, Row };

    void CollectAttackRanges();
    void StopPreviewSteps();
    void MoveCharacterInit();
    void HideAddMarkers();
    void ShowAddMarkers();

    Routine Init();
    Routine HideMarkers(std::vector<Ref<Object>> markers, std::vector<Ref<Object>> alsoClosed);
    Routine CoAttackRange(int pos, int range);
    Routine CoDefaultSplash(int slot);
    Routine CoSplashClick(int slot);
    Routine SetShowSplash(int slot);
    Routine CoBuffSplash(int cell, Shared<Table_SkillLevel> level, BuffShape shape);
    Routine UpdateEx();

    // Whether a buff may lie on the player's cell: no member there, or one the buff applies to.
    bool PassesCreatureTest(int cell, const Table_BuffEffect_Client& buff) const;
    void AddBuffLabel(int cell, const std::string& icon, const std::string& text, int order);
    void StartStep(Routine routine, std::string_view name = {});

    std::map<int, std::vector<AttackRange>> _dicAttackRange;
    std::vector<Ref<UIFormationBuffEffect>> _listBuffeffect;
    std::vector<RoutineHandle> _steps;
    bool _touchBegin = false;
    bool _defalutSplash = true;
    bool _previewPlaying = false;
};

}  // namespace corvane
