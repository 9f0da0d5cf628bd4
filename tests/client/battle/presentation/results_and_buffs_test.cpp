// The server's damage results and buffs as the battle keeps them until the play-back shows them.
#include "../battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/battle/hud/ui_buff_effect.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::ElementsAre;

// Builds a server result with the target before the doer. HP is always 50, and the tests pass 'R'
// as the kind for a resurrection.
Shared<S2C_HP> Result(uint64_t trid, uint64_t target, uint64_t doer, int32_t damage, uint8_t kind = 0) {
    return MakeShared<S2C_HP>(
        S2C_HP{.Trid = trid, .Aid = target, .HP = 50, .Damage = damage, .Aid_Doer = doer, .BuffEffectType = kind});
}

class PendingResults : public BattleFixture {
protected:
    // The first number of each creature is the Aid that the tests write into results and buffs: 1
    // and 2 are the characters, 101 is the monster.
    PendingResults() {
        hero = Place<TestCharacter>(1, 6);
        other = Place<TestCharacter>(2, 3);
        monster = Place<TestEnemy>(101, 1);
    }
    Ref<TestCharacter> hero, other;
    Ref<TestEnemy> monster;
};

TEST_F(PendingResults, AreFoundByTargetAndDoerAndReplacedInPlaceByTrid) {
    for (const auto& result : {Result(1, 101, 1, 30), Result(2, 101, 2, 0), Result(3, 1, 101, 12)}) {
        battle->AddTargetResult(result);
    }
    // Same Trid as the second result but a new object, so the list must stay at three entries and
    // hold this very object at index 1.
    const Shared<S2C_HP> replaced = Result(2, 101, 2, 45);
    battle->AddTargetResult(replaced);
    ASSERT_EQ(battle->TargetResult.size(), 3u);
    EXPECT_EQ(battle->TargetResult[1], replaced);

    EXPECT_EQ(battle->GetTargetDamageFromAttacker(monster, nullptr)->Trid, 1u);  // the first, whoever caused it
    EXPECT_EQ(battle->GetTargetDamageFromAttacker(monster, other)->Trid, 2u);
    // The monster has done nothing to itself. Where a null attacker accepts any doer, a given
    // attacker without a result gets null and no other doer's result.
    EXPECT_FALSE(battle->GetTargetMissCheckDamage(monster, monster));  // never by target alone
    // The hero caused only result 1, and the monster only result 3.
    EXPECT_EQ(battle->GetAidDoerDamage(hero).size(), 1u);
    EXPECT_EQ(battle->GetTargetFromAidDamage(monster).front()->Trid, 3u);

    // False does not mean that nothing was listed, since the first call returns it as well. True
    // is the answer for a resurrection that finds its passive buff, as the tests further down
    // show.
    EXPECT_FALSE(battle->RemoveTargetResult(Result(1, 101, 1, 30)));
    EXPECT_FALSE(battle->RemoveTargetResult(Result(1, 101, 1, 30)));  // no longer listed
    EXPECT_FALSE(battle->RemoveTargetResult(nullptr));
    battle->RemoveAllTargetResult();
    EXPECT_FALSE(battle->GetTargetDamage(uint64_t{1}));
    EXPECT_TRUE(battle->GetAidDoerDamage(hero).empty());
}

TEST_F(PendingResults, AMeleeHitThatMissesDrawsNothingButIsStillAnnounced) {
    monster->misses = true;
    std::vector<eType> heard;
    struct Ears : Listener {
        std::vector<eType>* heard;
        void OnEvent(Msg::Base& msg) override { heard->push_back(msg.Type); }
    } ears;
    // The listener is a local registered by its address, so it has to be removed before the test
    // ends. Both types go to the same list, which lets the order of the two messages be checked.
    ears.heard = &heard;
    for (eType type : {eType::CreatureInfoUpdate, eType::AttackHited}) Handler::RegListner(&ears, type);
    Msg::AttackHited hit{.pTarget = monster, .pAttacker = hero, .hitScale = 1};
    // The battle writes the outcome back into the message it is given, which is why miss can be
    // read from hit afterwards.
    battle->DamageCalcAttackHit(hit);
    Handler::RemoveListner(&ears);
    EXPECT_TRUE(hit.miss);
    EXPECT_EQ(battle->GetHitEffectCount(), 0);
    EXPECT_THAT(heard, ElementsAre(eType::CreatureInfoUpdate, eType::AttackHited));
}

TEST_F(PendingResults, AnEmptyEffectNameDrawsTheDefaultHitOnlyWithoutARemovalTime) {
    EXPECT_TRUE(battle->PlayHitEffect_SkillAttack(hero, monster, eCreatureSpecialPositionType::_hit_1, "", 1, 0));
    EXPECT_FALSE(battle->PlayHitEffect_SkillAttack(hero, monster, eCreatureSpecialPositionType::_hit_1, "", 1, 0.5f));
    // Only the call with a removal time of 0 drew something; the one with 0.5 returned false and
    // left the count at 1.
    EXPECT_EQ(battle->GetHitEffectCount(), 1);
    RunFor(2);
    EXPECT_EQ(battle->GetHitEffectCount(), 0);  // back in its pool once its particles are done
}

// The fixture is itself the listener for log lines, so it must stay registered no longer than it
// lives.
class BattleBuffs : public PendingResults, public Listener {
protected:
    // The order matters: the served bundles have to be added before the store file can be fetched
    // from them, and the tables filled before they are bound. The bundle archives are read from
    // beside the test executable, and these tests cannot run without them.
    BattleBuffs() {
        for (const char* bundle : {"mainui", "textassets"}) {
            const Path served = ExecutableFolder() / "bundles" / "Linux.bundle" / bundle;
            Assets::Add(Bundle::FromArchive(bundle, *ReadFile(served)));
        }
        tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
        Common::BindTables(tables);
        UIRoot::Create();
        Object::Create("battle camera")->Add<Camera>()->IsMain = true;
        Step();
        Handler::RegListner(this, eType::BattleLogText);
        // Pop-ups depend on this flag; with it off a buff is only logged.
        battle->IsBattle = true;
    }
    ~BattleBuffs() override {
        Handler::RemoveListner(this);
        Assets::Remove("mainui");
        Assets::Remove("textassets");
    }
    // The cast relies on the constructor registering for BattleLogText alone. Listening to another
    // type here would need a look at msg.Type first.
    void OnEvent(Msg::Base& msg) override { logs.push_back(static_cast<Msg::BattleLogText&>(msg).logText); }

    // The defaults describe a buff that is both logged and shown: a key the tables know, a sort
    // index that has a description, and the value 12 that appears in the log text. Tests change
    // one field at a time to leave that path.
    Shared<S2C_APPLY_BUFF> Buff(uint64_t id, uint64_t from, uint64_t to, uint8_t transform = 0) const {
        return MakeShared<S2C_APPLY_BUFF>(S2C_APPLY_BUFF{{.FromAid = from,
                                                          .Aid = to,
                                                          .BuffID = id,
                                                          .BuffTableKeyString = buffKey,
                                                          .AttrValue = 12,
                                                          .BuffSortIndex = 1,
                                                          .IsTransform = transform}});
    }

    GameTables tables;
    // Waits for a release, and tells its value as a number.
    std::string buffKey = "Buff_Burn";
    std::vector<std::string> logs;
};

TEST_F(BattleBuffs, ARemovalBeforeItsBuffCancelsItWithoutATrace) {
    // The removal is kept until the buff with the same BuffID and target arrives. That buff then
    // uses it up, so neither the removal nor the buff stays in a list.
    battle->HandlerPacketRemoveBuff(MakeShared<S2C_REMOVE_BUFF>(S2C_REMOVE_BUFF{{.Aid = 101, .BuffID = 4}}));
    battle->HandlerPacketApplyBuff(Buff(4, 1, 101));
    EXPECT_TRUE(battle->RemoveBattleApplyBuff.empty());
    EXPECT_TRUE(battle->BattleApplyBuff.empty());
    EXPECT_TRUE(battle->ApplyBuff.empty());
    // A caster who is not on the field drops its buff entirely.
    battle->HandlerPacketApplyBuff(Buff(5, 77, 101));
    EXPECT_TRUE(battle->BattleApplyBuff.empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(BattleBuffs, PendingBuffsAreShownWhenReleasedWithTheirPopupsOneSecondApart) {
    // Buffs from a character onto the monster wait in ApplyBuff without a log line until they are
    // released by the target's Aid.
    for (uint64_t id : {1, 2, 3}) battle->HandlerPacketApplyBuff(Buff(id, 1, 101));
    EXPECT_EQ(battle->ApplyBuff.size(), 3u);
    EXPECT_TRUE(logs.empty());
    battle->SpwanBuffect(101);
    EXPECT_TRUE(battle->ApplyBuff.empty());
    EXPECT_EQ(logs.size(), 3u);
    ASSERT_EQ(battle->_applyUIBuff.size(), 3u);
    std::vector<float> delays;
    for (const Ref<UIBuffEffect>& popup : battle->_applyUIBuff) delays.push_back(popup->Delay);
    EXPECT_THAT(delays, ElementsAre(0, 1, 2));
    // At 0.5 s the pop-up with delay 0 is showing and the one with delay 2 is still inactive. At
    // 4.5 s even the last has finished, having started at 2 s.
    RunFor(0.5f);
    EXPECT_TRUE(battle->_applyUIBuff[0]->GetObject()->IsActive());
    EXPECT_FALSE(battle->_applyUIBuff[2]->GetObject()->IsActive());
    RunFor(4);
    EXPECT_TRUE(battle->_applyUIBuff.empty());  // each told the battle when its show was over
    // The end of a pop-up does not end its buff; the creature still has all three.
    EXPECT_EQ(battle->GetCreatureBuff(101).size(), 3u);
}

TEST_F(BattleBuffs, ACastersOwnBuffsAreShownUpToATransformationWhichWaitsWithWhatFollows) {
    const auto a = Buff(1, 1, 1);
    const auto t = Buff(2, 1, 1, 1);
    const auto b = Buff(3, 1, 1);
    for (const auto& buff : {a, t, b}) battle->HandlerPacketApplyBuff(buff);
    EXPECT_TRUE(battle->IsChangeMotion(1));
    EXPECT_FALSE(battle->IsChangeMotion(101));
    // The release stops at the first transformation. Only a is logged, while b stays behind t
    // although it is no transformation itself, so the order of arrival is kept.
    battle->AnimatorMySpwanBuffect(1);
    EXPECT_THAT(battle->ApplyBuff, ElementsAre(t, b));
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(BattleBuffs, ABuffWithoutARowOrDescriptionIsKeptButShowsNoPopup) {
    const auto unknown = Buff(6, 1, 101);
    unknown->BuffTableKeyString = "no such buff";
    battle->HandlerPacketApplyBuff(unknown);  // a character's buff, as any other caster's
    // A key without a row still enters the battle's list of buffs but is not queued for showing.
    EXPECT_EQ(battle->BattleApplyBuff.size(), 1u);
    EXPECT_TRUE(battle->ApplyBuff.empty());
    const auto undescribed = Buff(7, 1, 101);
    // The key is known but index 5 has no description, so this one is logged without a pop-up. The
    // unknown key below gets neither.
    undescribed->BuffSortIndex = 5;
    battle->BuffApply(undescribed);
    // The log names the buff instead of leaving its effect out; a buff the tables do not know is not logged.
    EXPECT_THAT(logs, ElementsAre(testing::HasSubstr("Burning: 12 each round")));
    battle->BuffApply(unknown);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(battle->_applyUIBuff.empty());
}

TEST_F(BattleBuffs, OutsidePlayABuffIsLoggedWithoutAPopup) {
    // The same kind of buff gets a pop-up while IsBattle is set, so the flag alone makes the
    // difference.
    battle->IsBattle = false;
    battle->BuffApply(Buff(8, 1, 101));
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(battle->_applyUIBuff.empty());
}

TEST_F(BattleBuffs, AResurrectionWithoutADescriptionStillBringsTheCreatureBack) {
    // A passive buff on the target is what turns the removal of an 'R' result into a resurrection.
    // Its unknown key gives no description, yet the removal must still return true and use the
    // buff up.
    battle->ApplyBuffPassive.push_back(
        MakeShared<S2C_APPLY_BUFF>(S2C_APPLY_BUFF{{.Aid = 1, .BuffID = 9, .BuffTableKeyString = "no such buff"}}));
    battle->AddTargetResult(Result(5, 1, 101, 0, 'R'));
    EXPECT_TRUE(battle->RemoveTargetResult(Result(5, 1, 101, 0, 'R')));
    EXPECT_TRUE(battle->ApplyBuffPassive.empty());
    // Without a passive buff listed, the result goes and tells of no resurrection.
    battle->AddTargetResult(Result(6, 1, 101, 0, 'R'));
    EXPECT_FALSE(battle->RemoveTargetResult(Result(6, 1, 101, 0, 'R')));
}

// A resurrection's pop-up cuts the value to two decimals, where a buff that the play-back shows rounds it.
TEST_F(BattleBuffs, AResurrectionsPopupCutsItsValueWhereAShownBuffRoundsIt) {
    const auto revive = Buff(9, 1, 1);
    // Cutting gives 12.34 and rounding 12.35. The nearest float lies slightly above 12.345, so
    // rounding goes up without depending on how ties are treated.
    revive->AttrValue = 12.345f;
    battle->ApplyBuffPassive.push_back(revive);
    battle->AddTargetResult(Result(5, 1, 101, 0, 'R'));
    // Removing the result makes the first pop-up, and BuffApply then adds the second from the same
    // buff. The indexes below rely on this order.
    EXPECT_TRUE(battle->RemoveTargetResult(Result(5, 1, 101, 0, 'R')));
    battle->BuffApply(revive);
    ASSERT_EQ(battle->_applyUIBuff.size(), 2u);
    const auto text = [&](size_t popup) {
        return battle->_applyUIBuff[popup]->GetObject()->GetInChildren<Label>(Search::All)->Text();
    };
    EXPECT_THAT(text(0), testing::HasSubstr("12.34"));
    EXPECT_THAT(text(1), testing::HasSubstr("12.35"));
}

}  // namespace
}  // namespace corvane
