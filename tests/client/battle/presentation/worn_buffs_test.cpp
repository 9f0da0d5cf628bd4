// The effects a creature wears for the buffs that others give it, at its model's effect attachment point.
#include "client/app/event_messages.h"
#include "client/battle/presentation/creature_buff_effect.h"
#include "platform/engine/core/template.h"
// After the engine's headers: its shorthand for an action record would hide the engine's Action.
#include "../battle_fixture.h"
#include "../server_link.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

class WornBuffs : public BattleFixture {
protected:
    WornBuffs() {
        wearer = Place<TestEnemy>(101, 1);
        bare = Place<TestEnemy>(102, 2);
        Template::Parse(R"(<Object name="Model_Worn">
                             <CreatureSpecialPosition _effectAttach="#1" _sortingGroupSleep="1"/>
                             <Object name="attach" at="0 1"/>
                           </Object>)",
                        "Model_Worn", "test")
            ->Instantiate(wearer->GetObject());
        Step();
    }
    static Shared<S2C_APPLY_BUFF> Buff(uint64_t id, uint64_t from, uint64_t to) {
        return MakeShared<S2C_APPLY_BUFF>(S2C_APPLY_BUFF{{.FromAid = from, .Aid = to, .BuffID = id}});
    }
    static void Give(const Shared<S2C_APPLY_BUFF>& buff) {
        Handler::Broadcast(Msg::AddBuffEffectFx{.ApplyBuff = buff, .prefabName = "FX_Buff_Aura"});
    }
    static size_t Worn(const Ref<TestEnemy>& creature) {
        return creature->GetObject()->Get<CreatureBuffEffect>()->Buffs().size();
    }
    Ref<TestEnemy> wearer, bare;
};

TEST_F(WornBuffs, AnotherCreaturesBuffIsWornUntilItIsRemovedOrTheCreatureIsDeleted) {
    Give(Buff(1, 7, 101));
    Give(Buff(2, 101, 101));  // given to itself
    Give(Buff(3, 7, 102));    // a model without the point
    EXPECT_EQ(Worn(wearer), 1u);
    EXPECT_EQ(Worn(bare), 0u);
    const Ref<Object> aura = wearer->GetObject()->Get<CreatureBuffEffect>()->Buffs().front().trans;
    EXPECT_TRUE(aura->IsUnder(wearer->GetObject()));

    ServerLink::Deliver(
        S2C_REMOVE_BUFFLIST{.RemoveBuffList = {MakeShared<RemoveBuffInfo>(RemoveBuffInfo{.Aid = 101, .BuffID = 1})}});
    EXPECT_EQ(Worn(wearer), 0u);
    EXPECT_FALSE(aura->IsActive());
    Give(Buff(4, 7, 101));
    Handler::Broadcast(Msg::DeleteCreature{.Aid = 101});
    EXPECT_EQ(Worn(wearer), 0u);
}

}  // namespace
}  // namespace corvane
