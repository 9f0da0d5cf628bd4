/*
 * Turns the map's child objects into spots of player and monster cells, and copies the current
 * spot's markers and cells into flat lists that the other methods read by index. Start collects
 * the spots and SpotSetting fills those lists, so after SetCurrentSpot they show the old spot
 * until SpotSetting runs. LoadBg lays the backdrop and does nothing until Start has gathered the
 * spots. Planned moves and summons are kept on the cells and announced by broadcast, while a
 * position change leaves the cells untouched and only sends a request to the server.
 */
#include "client/battle/flow/stage_map_data.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/net/network.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/const.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(StageMapData);

namespace {

// Widths of a backdrop layer laid out beyond the first and the last spot.
constexpr float kBackdropMargin = 3;

}  // namespace

void StageMapData::Describe(Binder<StageMapData>& b) {
    b.FIELD(_creatureParent).FIELD(_camPos).OPTIONAL(_goBG).OPTIONAL(ObjectFadeInColor);
}

void StageMapData::Start() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // A battle with a formation starts at the second spot. On a map with a single spot,
    // SpotSetting brings the index back to 0.
    if (battle && battle->formation) _currentSpot = 1;
    std::vector<Ref<Object>> spots;
    for (const Ref<Object>& spot : GetObject()->Children()) {
        const Ref<Object> characters = spot->Find("character");
        // A child without "character" is no spot and is passed over. Both lists grow in the same
        // step, so an index means the same spot in `_spots` and in `_spotData`.
        if (!characters) continue;
        AddSpot(characters, spot->Find("monster"));
        spots.push_back(spot);
    }
    _spots = std::move(spots);
    SpotSetting();
}

// The battle's preload pooled the backdrop; a map whose battle pooled none takes it from the bundle. Laid once.
void StageMapData::LoadBg() {
    const GameManager& game = *GameManager::Instance();
    // A floor of the endless war is entered without a chapter stage.
    const std::string backdropName = game.MapStage     ? game.MapStage->StageBG
                                     : game.MapStageEW ? game.MapStageEW->StageBG
                                                       : std::string();
    // Each of these cases returns with `_backdropLaid` still false, so a later call can lay the
    // backdrop once its parent, name and spots are there.
    if (!_goBG || backdropName.empty() || _spots.empty() || _backdropLaid) return;
    const Ref<ObjectPools> pools = ObjectPools::GetInstance();
    Ref<Object> backdrop = pools ? pools->SpawnGameObject(backdropName, _goBG) : nullptr;
    if (!backdrop) backdrop = ResourceManager::LoadBattleStagePrefab(backdropName, _goBG, true);
    if (!backdrop) return;
    // Set only once a backdrop has been obtained; a failed spawn and load leave the next call free
    // to try again.
    _backdropLaid = true;
    LayBackdrop(backdrop);
}

// One copy of the backdrop behind the whole road: each of its layers repeats side by side from before the first spot
// to past the last, so that no two copies overlap (their hazes would add up into bands) and no gap opens between them.
void StageMapData::LayBackdrop(const Ref<Object>& backdrop) {
    const std::vector<Ref<Object>>& spots = _spots;
    // The backdrop's parent may be scaled to the battle's distances: the spots' offsets are measured in its units.
    const auto spotX = [&](const Ref<Object>& spot) {
        // With the parent at x 10 and scale 2, a spot at x 30 has the offset (30 - 10) / 2 = 10.
        // The scale must not be zero.
        return (spot->Position().x - _goBG->Position().x) / _goBG->LocalScale().x;
    };
    // minmax needs at least one element; LoadBg has already turned away an empty list of spots.
    const auto [first, last] = std::ranges::minmax(spots | std::views::transform(spotX));
    const Vec3 at = backdrop->LocalPosition();
    backdrop->SetLocalPosition({at.x + (first + last) / 2, at.y, at.z});
    for (const Ref<SpriteRenderer>& layer : backdrop->GetAllInChildren<SpriteRenderer>(Search::All)) {
        if (!layer->Art) continue;
        // A mirrored layer has a negative scale, hence the absolute value. A layer of zero width
        // is skipped below, which also keeps its zero scale out of the later division.
        const float width = layer->Art->UnitSize().x * std::abs(layer->GetObject()->LocalScale().x);
        if (width <= 0) continue;
        // A far layer shows a wider stretch of itself: a few of its own widths on either side cover any view.
        const float reach = last - first + 2 * kBackdropMargin * width;
        layer->Mode = SpriteMode::Tiled;
        // Size is given before the layer's own scale is applied, so that is divided out again: a
        // reach of 44 at scale 2 needs a size of 22. The height stays that of one copy, so the
        // layer repeats only sideways.
        layer->Size = {reach / std::abs(layer->GetObject()->LocalScale().x), layer->Art->UnitSize().y};
    }
}

// The order in which the sprites are found decides the slots: the first marker becomes slot 1,
// index 0. Reordering markers in the map therefore renumbers the cells that requests to the server
// refer to.
void StageMapData::AddSpot(const Ref<Object>& characters, const Ref<Object>& monsters) {
    SpotData spot;
    const Refs<SpriteRenderer> pcSprites = characters->GetAllInChildren<SpriteRenderer>(Search::All);
    for (size_t i = 0; i < pcSprites.size(); ++i) {
        const Ref<Object> marker = pcSprites[i]->GetObject();
        const Ref<LineData> cell = marker->Add<LineData>();
        cell->SetCreatureType(eCreatureType::CHARACTER);
        cell->SetLineSlot(static_cast<int>(i) + 1);
        spot._pcSpwanPosition.push_back(marker);
        spot._listSprite.push_back(pcSprites[i]);
        marker->SetActive(true);
        // Only the sprite is switched off. The marker object stays active, since it carries the
        // cell and serves as the position that creatures walk to.
        pcSprites[i]->SetEnabled(false);
    }
    // A spot without a "monster" child is kept with an empty monster list, and GetMonsterLineData
    // then returns null for every index.
    const Refs<SpriteRenderer> monsterSprites =
        monsters ? monsters->GetAllInChildren<SpriteRenderer>(Search::All) : Refs<SpriteRenderer>{};
    for (size_t j = 0; j < monsterSprites.size(); ++j) {
        const Ref<Object> marker = monsterSprites[j]->GetObject();
        const Ref<LineData> cell = marker->Add<LineData>();
        cell->SetCreatureType(eCreatureType::MONSTER);
        cell->SetLineSlot(static_cast<int>(j) + 1);
        // Each monster row lines up with the player row of the same slot.
        const Vec3 own = marker->LocalPosition();
        // A spot may not have more monster markers than player markers: at() throws when there is
        // no player marker with the same index.
        marker->SetLocalPosition({own.x, pcSprites.at(j)->GetObject()->LocalPosition().y, own.z});
        spot._monsterSpwanPosition.push_back(marker);
        marker->SetActive(true);
        monsterSprites[j]->SetEnabled(false);
    }
    _spotData.push_back(std::move(spot));
}

// Call this after every change of `_currentSpot`. The cells themselves live on the markers and are
// not reset here, so a plan left on a cell stays with its spot; AllMoveCreatureInit and
// AllCreateSummonInit reach only the spot set last.
void StageMapData::SpotSetting() {
    // Without spots the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (_spotData.empty()) return;
    // The clamped value is written back, so with three spots NextSpot from 2 goes to 3 and returns
    // to 2, and PrevSpot from 0 stays at 0.
    _currentSpot = std::clamp(_currentSpot, 0, static_cast<int>(_spotData.size()) - 1);
    const SpotData& spot = _spotData[_currentSpot];
    _pcSpwanPosition = spot._pcSpwanPosition;
    _monsterSpwanPosition = spot._monsterSpwanPosition;
    // Player markers come first: with nine on each side, the monster marker of index 0 stands at
    // 9.
    _allSpwanPosition = _pcSpwanPosition;
    _allSpwanPosition.insert(_allSpwanPosition.end(), _monsterSpwanPosition.begin(), _monsterSpwanPosition.end());
    _enemyLineData.clear();
    for (const Ref<Object>& marker : _monsterSpwanPosition) _enemyLineData.push_back(marker->Get<LineData>());
    _myLineData.clear();
    for (const Ref<Object>& marker : _pcSpwanPosition) _myLineData.push_back(marker->Get<LineData>());
}

void StageMapData::NextSpot() {
    ++_currentSpot;
    SpotSetting();
}

void StageMapData::PrevSpot() {
    --_currentSpot;
    SpotSetting();
}

// Measured between the slot 1 markers: at x 12 here and x 20 at the next spot, the walk is 8. The
// range is checked because SetCurrentSpot stores its value unclamped.
float StageMapData::SpotLength() const {
    const int next = _currentSpot + 1;
    if (_currentSpot < 0 || next >= static_cast<int>(_spotData.size())) return 0;
    const auto firstMarkerX = [this](int spot) { return _spotData[spot]._pcSpwanPosition.at(0)->Position().x; };
    return firstMarkerX(next) - firstMarkerX(_currentSpot);
}

Ref<Object> StageMapData::GetCamPositon() const {
    if (_camPos.empty()) return nullptr;
    // A map with fewer camera points than spots holds the last one: with two points, spot 3 still
    // uses point 1.
    return _camPos[std::clamp(_currentSpot, 0, static_cast<int>(_camPos.size()) - 1)];
}

Ref<Object> StageMapData::GetPreSwapnTransform(int index) const {
    // At the first spot there is nothing before it, so the markers of that spot itself are used.
    const int previous = std::max(_currentSpot - 1, 0);
    return _spotData.at(previous)._pcSpwanPosition.at(index);
}

Ref<LineData> StageMapData::GetMonsterLineData(int index) const {
    // An index off the grid gives null instead of an exception, and callers such as
    // isMonsterColData rely on that.
    if (index < 0 || index >= static_cast<int>(_enemyLineData.size())) return nullptr;
    return _enemyLineData[index];
}

Ref<LineData> StageMapData::GetCharacterLineData(int index) const {
    if (index < 0 || index >= static_cast<int>(_myLineData.size())) return nullptr;
    return _myLineData[index];
}

std::vector<Ref<Object>> StageMapData::GetAllPCSwapnTrasnform() const {
    std::vector<Ref<Object>> markers;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return markers;
    for (const Ref<Creature>& character : battle->GetCharacter()) {
        // Slots count from 1 and indices from 0. A character without a place on the grid is left
        // out, so the result can be shorter than the character list and its positions do not match
        // that list.
        const int index = character->LineSpot() - 1;
        if (index >= 0 && index < static_cast<int>(_pcSpwanPosition.size())) markers.push_back(_pcSpwanPosition[index]);
    }
    return markers;
}

void StageMapData::OnBtnPosition(int index) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<LineData> cell = GetCharacterLineData(index);
    if (!battle || !cell) return;
    // A character whose order is being chosen comes first; the request to the server is made only
    // when there is none.
    if (const Ref<Character> character = battle->SelectCharacter()) {
        // This marks the cell as taken: the move and summon queries leave it out until
        // MoveCreatureInit clears it.
        cell->MoveCreature = character;
        character->SetMovePos(cell->GetObject());
        character->ActionType = eActionType::TARGETMOVE;
        character->CurrentTurnValue -= Const::MOVE_POINT;
        if (const Ref<UIBattleCreature> entry = battle->SelectUICreature) {
            entry->ActionType = eActionType::TARGETMOVE;
            entry->SetSkillIcon();
        }
        Handler::Broadcast(Msg::UIBattleDel{.targetCreature = character, .actionfinish = true});
        Handler::Broadcast(Msg::CreatureGridMoveCreate{.gridIndex = index, .create = true, .character = character});
        Handler::Broadcast(Msg::UIDefaultCreature{});
        // The move ends this character's orders: the choice goes on with whoever the default selection picked.
        Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = battle->SelectCharacter()});
        return;
    }
    const Ref<Character> moving = battle->SelectChangeCharacter;
    if (!moving) return;
    Handler::Broadcast(Msg::CreatureGridOff{});
    C2S_CHANGE_GRIDPOS request{.SquardIndex = GameManager::Instance()->CurrentSquadIndex};
    request.ChangeGridPosList.push_back(
        MakeShared<GridPosInfo>(GridPosInfo{.Aid = moving->GetAid(), .GridPosIndex = static_cast<uint16_t>(index)}));
    // On a taken cell both characters go into one request. If the one in slot 2 taps index 4, it
    // asks for 4 and the occupant of slot 5 is given index 1.
    if (const Ref<Character> occupant = battle->GetCharacterLineSpot(index + 1)) {
        request.ChangeGridPosList.push_back(MakeShared<GridPosInfo>(
            GridPosInfo{.Aid = occupant->GetAid(), .GridPosIndex = static_cast<uint16_t>(moving->LineSpot() - 1)}));
    }
    Network::Instance()->SendBattle(request);
}

void StageMapData::SetTarget(const std::vector<Ref<Creature>>& creatures) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    battle->AllMonsertGridOff();
    battle->SetCreatureTargetPossible(creatures);
}

void StageMapData::SetGridTarget(const Cells& cells) {
    // The old marks are cleared first, with the same message type that creates the new ones below.
    // An empty list of cells therefore just clears.
    Msg::CreatureTouch clear{.gridTarget = true};
    clear.allRemove = true;
    Handler::Broadcast(clear);
    Handler::Broadcast(Msg::CreatureGridOff{});
    for (const Ref<LineData>& cell : cells) {
        // The callback holds its own reference to the cell, so it does not depend on the caller's
        // list still existing when the tap comes.
        Handler::Broadcast(Msg::CreatureTouch{.targetLine = cell,
                                              .create = true,
                                              .EventSelect = Bind([cell] { cell->OnGridSelectTarget(); }),
                                              .gridTarget = true});
    }
}

// The search does not stop at the first match, so every current cell planned for this creature is
// freed and announced.
void StageMapData::MoveCreatureInit(const Ref<Creature>& creature) {
    for (const Ref<LineData>& cell : _myLineData) {
        if (!cell->MoveCreature || cell->MoveCreature != creature) continue;
        cell->MoveCreature = nullptr;
        Handler::Broadcast(Msg::CreatureGridMoveCreate{.gridIndex = cell->Index(), .create = false});
    }
}

void StageMapData::AllMoveCreatureInit() {
    for (const Ref<LineData>& cell : _myLineData) {
        if (cell->MoveCreature) MoveCreatureInit(cell->MoveCreature);
    }
}

void StageMapData::CreateSummonInit(int index) {
    const Ref<LineData> cell = GetCharacterLineData(index);
    if (!cell) return;
    cell->CreateSummon = nullptr;
    // Sent even when the cell had no summon planned; only an index off the grid stays silent.
    Handler::Broadcast(Msg::GridSummonCreate{.gridIndex = index, .create = false});
}

void StageMapData::AllCreateSummonInit() {
    for (const Ref<LineData>& cell : _myLineData) {
        if (cell->CreateSummon) CreateSummonInit(cell->Index());
    }
}

void StageMapData::HideMovePos() {
    Handler::Broadcast(Msg::CreatureGridOff{});
}

void StageMapData::SetGridViewSplashTarget(const Cells& cells) {
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SkillSelectEnmey = cells;
    Handler::Broadcast(Msg::CreatureTouchHitRangeOn{});
    for (const Ref<LineData>& cell : cells) {
        // The delay grows with the column: 0 for column 0, 0.1 for column 1, 0.2 for column 2. The
        // marks are sent even without a battle, which is needed only to store the selection.
        Handler::Broadcast(
            Msg::CreatureTouchHit{.delayTime = static_cast<float>(cell->Cell()) * 0.1f, .slot = cell->Index()});
    }
}

}  // namespace corvane
