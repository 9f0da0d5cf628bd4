// Squads stand so close that a creature's head comes up to the feet of the row behind it. While a round is chosen its
// info bar, with a full row of buffs and their overflow count, must stay clear of the rings and target marks that the
// creatures on the cells around it wear, whichever creature stands on which cell, on a 16:9, a 4:3 and a 21:9 window.
#include <map>

#include "../battle_on_stage.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/hud/ui_cha_select.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/net/model/battle_play_messages.h"
#include "platform/widgets/core/widget.h"

namespace corvane {
namespace {

using CVEventSystem::Handler;
using CVEventSystem::Msg::CreatureTouch;

// Every widget of the object that shows, in pixels of the screen.
Rect ShownRect(const Object& object) {
    std::optional<Rect> rect;
    for (const Ref<Widget>& widget : object.GetAllInChildren<Widget>()) {
        rect = rect ? rect->Union(widget->ScreenRect()) : widget->ScreenRect();
    }
    return rect.value_or(Rect{});
}

bool Neighbours(int slotA, int slotB) {
    const int columns = std::abs((slotA - 1) % 3 - (slotB - 1) % 3);
    const int rows = std::abs((slotA - 1) / 3 - (slotB - 1) / 3);
    return slotA != slotB && columns <= 1 && rows <= 1;
}

class BarsAndRings : public BattleOnStage {
protected:
    BarsAndRings() : BattleOnStage(0) {}

    using Place = std::pair<const Creature*, int>;  // a creature and the slot it stands on

    // More buffs than the bar shows, so that the overflow count shows too.
    static void FillBuffRow(const Ref<Creature>& creature) {
        for (uint64_t id = 1; id <= UICreatureInfo::kVisibleBuffs + 2; ++id) {
            auto buff = MakeShared<S2C_APPLY_BUFF>();
            buff->Aid = creature->GetAid();
            buff->BuffID = id;
            buff->BuffTableKeyString = "Buff_Accuracy";
            buff->BuffSortIndex = 1;
            buff->LeftRoundCount = 3;
            creature->GetUICreatureInfo()->AddBuff(buff);
        }
    }

    // Each creature of the side visits every cell of its grid in turn, wearing every mark that a choice may offer on
    // it. The marks pulse and bob, so their reach is taken over a whole loop of their clips.
    void Measure(const std::vector<Ref<Creature>>& side, const Cells& cells) {
        for (size_t turn = 0; turn < cells.size(); ++turn) {
            const auto cellOf = [&](size_t k) { return cells[(k + turn) % cells.size()]; };
            for (size_t k = 0; k < side.size(); ++k) {
                const Ref<Creature>& creature = side[k];
                creature->GetObject()->SetPosition(cellOf(k)->GetObject()->Position());
                creature->GetUICreatureInfo()->Hide(false);
                Handler::Broadcast(CreatureTouch{.targetCreature = creature, .create = true});
                if (creature->CreatureType() != eCreatureType::CHARACTER) continue;
                Handler::Broadcast(CreatureTouch{.targetCreature = creature, .create = true, .IsAttackeSelect = true});
            }
            std::map<const UIChaSelect*, Rect> reach;
            for (float t = 0; t < kMarkLoop; t += kFrame) {
                Step();
                for (const Ref<UIChaSelect>& mark : Object::FindComponents<UIChaSelect>()) {
                    const Rect now = ShownRect(*mark->GetObject());
                    const auto [at, first] = reach.try_emplace(mark.Get(), now);
                    if (!first) at->second = at->second.Union(now);
                }
            }
            for (size_t k = 0; k < side.size(); ++k) {
                const Place place{side[k].Get(), cellOf(k)->LineSlot()};
                bars[place] = ShownRect(*side[k]->GetUICreatureInfo()->GetObject());
                for (const auto& [mark, rect] : reach) {
                    if (mark->SelectCreature.Get() == place.first) marks[place].push_back(rect);
                }
                // Both marks of a crew member go.
                Handler::Broadcast(CreatureTouch{.targetCreature = side[k]});
                Handler::Broadcast(CreatureTouch{.targetCreature = side[k]});
            }
        }
    }

    // Every bar against the marks of every other creature of its grid on a neighbouring cell, with a pixel between.
    void ExpectApart(const std::string& shape) const {
        for (const auto& [barAt, bar] : bars) {
            for (const auto& [markAt, reach] : marks) {
                if (barAt.first == markAt.first || barAt.first->OnMonsterGrid() != markAt.first->OnMonsterGrid() ||
                    !Neighbours(barAt.second, markAt.second)) {
                    continue;
                }
                for (const Rect& mark : reach) {
                    const Rect apart{mark.min - Vec2(1), mark.max + Vec2(1)};
                    EXPECT_TRUE(bar.Intersection(apart).IsEmpty())
                        << shape << ": the bar of " << barAt.first->GetName() << " on cell " << barAt.second
                        << " meets a mark of " << markAt.first->GetName() << " on cell " << markAt.second;
                }
            }
        }
    }

    static constexpr float kMarkLoop = 1.2f;
    std::map<Place, Rect> bars;
    std::map<Place, std::vector<Rect>> marks;
};

TEST_F(BarsAndRings, NoBarMeetsTheMarksOnTheCellsAroundIt) {
    ASSERT_TRUE(ReachTheFirstRound());
    battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::RoundEnding);
    std::vector<Ref<Creature>> crew, strays;
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        (creature->OnMonsterGrid() ? strays : crew).push_back(creature);
        FillBuffRow(creature);
    }
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 810}}) {
        Screen::SetSize(width, height);
        RunFor(2);  // the camera glides to its rest for the new shape
        bars.clear();
        marks.clear();
        Measure(crew, map->MyLineData());
        Measure(strays, map->EnemyLineData());
        ASSERT_EQ(bars.size(), 9 * battle->ListCreature().size());
        ExpectApart(std::to_string(width) + "x" + std::to_string(height));
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace corvane
