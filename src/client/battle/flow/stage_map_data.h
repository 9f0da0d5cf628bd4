// The battle scene's stage map: the row of spots along which the squad walks, the current spot with its two 3 by 3
// grids of cells, the camera point of each spot, and the queries that decide which cells a skill reaches, where a
// character may move and where a summon may go. The battle screen draws what the queries broadcast.
//
// A spot is a child of the map with a child "character" and a child "monster", each holding the nine cell markers
// (sprites) in slot order. Every monster marker is lined up at the height of the player marker of the same slot.
// The stage's backdrop is laid under `_goBG` once along all the spots, so that the walk between spots never leaves it;
// the battle's preload lays it.
#pragma once

#include <optional>
#include <vector>

#include "client/app/singleton.h"
#include "client/battle/flow/line_data.h"
#include "client/tables/model/rows_fwd.h"

namespace corvane {

class Creature;
class SpriteRenderer;

struct SpotData {
    std::vector<Ref<Object>> _pcSpwanPosition;
    std::vector<Ref<SpriteRenderer>> _listSprite;
    std::vector<Ref<Object>> _monsterSpwanPosition;
};

using Cells = std::vector<Ref<LineData>>;

class StageMapData : public MonoSingleton<StageMapData> {
public:
    static void Describe(Binder<StageMapData>& b);

    void OnCreate() override { SetInstance(this); }
    // Builds the spots from the map's children and makes the current spot's cells.
    void Start() override;
    // Lays the stage's backdrop along the road, once the battle has readied it.
    void LoadBg();

    // Set in the scene.
    Ref<Object> _goBG;
    Ref<Object> _creatureParent;
    std::vector<Ref<Object>> _camPos;
    // The tint that a creature faded out for another's selection blends towards.
    Color ObjectFadeInColor = Color::Grey();

    // Spots. The index stays within the map: a stage with more waves than spots fights on at the last one.
    const std::vector<SpotData>& GetSpotData() const { return _spotData; }
    int CurrentSpot() const { return _currentSpot; }
    void SetCurrentSpot(int spot) { _currentSpot = spot; }
    void SpotSetting();
    void NextSpot();
    void PrevSpot();
    // How far the squad walks to the next spot; 0 at the last spot.
    float SpotLength() const;
    bool isEndSpot() const { return false; }
    Ref<Object> GetCamPositon() const;

    // The current spot's markers and cells, by index (slot - 1).
    Ref<Object> GetSwapnTransform(int index) const { return _pcSpwanPosition.at(index); }
    const std::vector<Ref<Object>>& GetSwapnTransform() const { return _pcSpwanPosition; }
    Ref<Object> GetPreSwapnTransform(int index) const;
    Ref<Object> GetMonsterSwapnTransform(int index) const { return _monsterSpwanPosition.at(index); }
    const std::vector<Ref<Object>>& GetAllSpwanPosition() const { return _allSpwanPosition; }
    Ref<LineData> GetMonsterLineData(int index) const;
    Ref<LineData> GetCharacterLineData(int index) const;
    const Cells& MyLineData() const { return _myLineData; }
    const Cells& EnemyLineData() const { return _enemyLineData; }

    // The player markers that the battle's characters stand on, in list order.
    std::vector<Ref<Object>> GetAllPCSwapnTrasnform() const;

    // A tap on player cell `index`: a planned move for the character whose order is chosen, or, between waves, a
    // position change asked of the server (a swap when the cell is taken).
    void OnBtnPosition(int index);
    // Marks the creatures as the skill's possible targets.
    void SetTarget(const std::vector<Ref<Creature>>& creatures);
    // Marks the cells as the skill's possible targets; a tap on one chooses it.
    void SetGridTarget(const Cells& cells);

    // Planned moves and summons, which the battle screen marks on the grid.
    void MoveCreatureInit(const Ref<Creature>& creature);
    void AllMoveCreatureInit();
    void CreateSummonInit(int index);
    void AllCreateSummonInit();
    void HideMovePos();

    // Reach, moves and summon places (stage_map_reach.cpp). The variants without "Auto" broadcast highlights.
    Cells GetMonsterLine(int col) const;
    Cells GetPCLine(int col) const;
    bool isMonsterColData(int col) const;
    Cells GetMonsterLineDistance(int cell, int skillDist) const;
    std::optional<Cells> CellEnemyDist(int cell, int skillDist);
    std::optional<Cells> CellEnemyDistAuto(int cell, int skillDist) const;
    void CellPcDist(const Creature& caster, int skillDist, const Shared<Table_BuffEffect_Client>& buff);
    std::optional<Cells> CellPcDistAuto(const Creature& caster, int skillDist,
                                        const Shared<Table_BuffEffect_Client>& buff) const;
    void CellIsSummon(int summonType, const Creature& caster, int skillDist,
                      const Shared<Table_BuffEffect_Client>& buff);
    std::optional<Cells> CellIsSummonAuto(int summonType, const Creature& caster, int skillDist,
                                          const Shared<Table_BuffEffect_Client>& buff) const;
    // Free player cells (by index) that no character of the battle stands on and that nothing is planned onto.
    std::vector<int> GetMovePossible() const;
    // The same without cells that hold an autopilot summon; highlights them.
    std::vector<int> SetMovePossible();
    // Marks an area's cells with their hit marks, a column later each.
    void SetGridViewSplashTarget(const Cells& cells);
    void SetGridViewSplashTargetCharacter(const Cells& cells) { SetGridViewSplashTarget(cells); }

private:
    void AddSpot(const Ref<Object>& characters, const Ref<Object>& monsters);
    void LayBackdrop(const Ref<Object>& backdrop);
    Cells FriendlyCellsInReach(const Creature& caster, int skillDist,
                               const Shared<Table_BuffEffect_Client>& buff) const;
    Cells SummonCellsInReach(int summonType, const Creature& caster, int skillDist,
                             const Shared<Table_BuffEffect_Client>& buff) const;
    void HighlightFriendlyCells(const Cells& cells);
    std::vector<int> CellsNoCharacterStandsOn() const;

    std::vector<SpotData> _spotData;
    std::vector<Ref<Object>> _spots;
    bool _backdropLaid = false;
    std::vector<Ref<Object>> _pcSpwanPosition;
    std::vector<Ref<Object>> _monsterSpwanPosition;
    std::vector<Ref<Object>> _allSpwanPosition;
    int _currentSpot = 0;
    Cells _enemyLineData;
    Cells _myLineData;
};

}  // namespace corvane
