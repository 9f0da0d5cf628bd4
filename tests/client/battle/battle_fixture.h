// A small battlefield for the flow's tests: a stage map of spots with nine player and nine monster markers each, a
// battle manager, and creatures that stand where they are put and answer buffs as they are told.
#pragma once

#include <string>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/skill_rows.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {

template <class Base>
class Standing : public Base {
public:
    uint64_t aid = 0;
    bool takesBuffs = true;
    bool misses = false;

    uint64_t GetAid() const override { return aid; }
    eCreatureState Live() const override { return eCreatureState::LIVE; }
    bool IsBuffPossible(const Table_BuffEffect_Client&) const override { return takesBuffs; }
    bool MissCheckAfterMotion(const Ref<Creature>&) override { return misses; }
    eAndroidAnimationType GetSkillAnim(const std::string&, const std::vector<uint64_t>&) override {
        return eAndroidAnimationType::skill1;
    }
    Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType) const override { return this->GetObject(); }
    bool DoDamage(int32_t, eCreatureSpecialPositionType, const Ref<Creature>&) override {
        --this->hitCount;
        return !misses;
    }
    // Characters keep no round-end bookkeeping here.
    void InitRoundEnd() {}
    // They take the set-up every creature shares, but build no states of their own: a test gives them those it needs.
    void Start() override { this->Creature::Start(); }
};
using TestCharacter = Standing<Character>;
using TestEnemy = Standing<Enemy>;
using TestSummon = Standing<Summon>;

// An area of nine cells, "010111010" read row by row as the table's Pos1 to Pos9, laid by its `anchor` (0 to 8).
inline Shared<Table_Grid> AreaGrid(std::string key, std::string_view pattern, int anchor) {
    const auto grid = MakeShared<Table_Grid>(Table_Grid{.Key = std::move(key), .StandardPoint = anchor});
    std::string* cells[] = {&grid->Pos1, &grid->Pos2, &grid->Pos3, &grid->Pos4, &grid->Pos5,
                            &grid->Pos6, &grid->Pos7, &grid->Pos8, &grid->Pos9};
    for (size_t i = 0; i < std::size(cells); ++i) *cells[i] = std::string(1, pattern.at(i));
    return grid;
}

class BattleFixture : public EngineTest {
protected:
    // Spots 10 apart along x; the monster markers start at another height, which the map corrects.
    explicit BattleFixture(int spots = 3) {
        // The effects that hits and shots spawn come from the game's own bundles.
        for (const std::string_view name : {BundleNames::FxEffect, BundleNames::BulletEffect}) {
            const Path served = ExecutableFolder() / "bundles" / "Linux.bundle" / name;
            const std::optional<std::string> bytes = ReadFile(served);
            Assets::Add(bytes ? Bundle::FromArchive(std::string(name), *bytes)
                              : MakeShared<Bundle>(std::string(name), Bundle::Files{}));
        }
        map = Object::Create("StageMap");
        for (int s = 0; s < spots; ++s) {
            const Ref<Object> spot = Object::Create("spot" + std::to_string(s), map);
            spot->SetLocalPosition({10.0f * s, 0, 0});
            AddMarkers(Object::Create("character", spot), 0);
            AddMarkers(Object::Create("monster", spot), 5);
        }
        Object::Create("decoration", map);
        battle = Object::Create("BattleManager")->Add<BattleManager>();
        stage = map->Add<StageMapData>();
        Step();
    }

    ~BattleFixture() override {
        Assets::Remove(BundleNames::FxEffect);
        Assets::Remove(BundleNames::BulletEffect);
    }

    template <class T>
    Ref<T> Place(uint64_t aid, int slot) {
        const Ref<T> creature = Object::Create("creature" + std::to_string(aid))->Add<T>();
        creature->aid = aid;
        creature->SetLineSpot(slot);
        battle->ListCreature().push_back(creature);
        return creature;
    }

    Ref<Object> map;
    Ref<BattleManager> battle;
    Ref<StageMapData> stage;

private:
    static void AddMarkers(const Ref<Object>& side, float height) {
        for (int slot = 1; slot <= 9; ++slot) {
            const Ref<Object> marker = Object::Create("slot" + std::to_string(slot), side);
            marker->SetLocalPosition({static_cast<float>(slot % 3), height + static_cast<float>(slot / 3), 0});
            marker->Add<SpriteRenderer>();
            marker->SetActive(false);
        }
    }
};

}  // namespace corvane
