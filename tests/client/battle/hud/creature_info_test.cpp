/*
 * Drives the buff row of a UICreatureInfo with hand-made apply and remove records and reads back
 * its icons, overflow count and blink. The fixture stores one buff row, replaces the template hook
 * so that icons are built in code, and wires the bar before switching it on. A removal is matched
 * to its buff by BuffID.
 */
#include "client/app/shell_hooks.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/account_fixture.h"
#include "engine_test.h"
#include "platform/base/log.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

class CreatureInfoTest : public testing_rules::AccountFixture {
protected:
    CreatureInfoTest() {
        auto buff = MakeShared<Table_BuffEffect_Client>();
        buff->Key = "Buff_Rally";
        buff->Name = "Rally";
        buff->BuffEffectEraseType = ToNumber(BUFFEFFECT_ERASE_TYPE::ROUND);
        buff->BuffEffectType1 = ToNumber(BUFFEFFECT_TYPE::STAT_RANGE_VALUE);
        // One point of range for each buff, so the sum from AddSkillDist equals the number of
        // buffs applied.
        buff->BuffEffectValue1 = "1";
        buff->BuffEffectLeftCount1 = 3;
        buff->BuffEffectType1_Desc = "Reach +{0}";
        buff->BuffIcon1 = "BuffIcon_Rally";
        fixture.store->AddBuff(buff);
        previous = Hooks().AddTemplate;
        // The template's name is ignored: whatever is asked for, the bar gets a bare icon with the
        // two parts set below.
        Hooks().AddTemplate = [](std::string_view, const Ref<Object>& parent) {
            const Ref<Object> icon = Object::Create("UIBuffIcon", parent);
            icon->SetActive(false);
            const Ref<UIBuffIcon> view = icon->Add<UIBuffIcon>();
            view->_sprBuffIcon = icon->Add<Image>();
            view->_twAlpha = icon->Add<TweenAlpha>();
            // Switched off at the start, so a tween found enabled later was turned on by the bar.
            view->_twAlpha->SetEnabled(false);
            icon->SetActive(true);
            return icon;
        };
        const Ref<Object> root = Object::Create("UICreatureInfo");
        // Kept inactive while its fields are filled, so that the bar is not switched on half
        // wired.
        root->SetActive(false);
        bar = root->Add<UICreatureInfo>();
        bar->_go = Object::Create("go", root);
        bar->_goView = Object::Create("view", bar->_go);
        bar->_goSelectCreature = Object::Create("select", bar->_go);
        bar->_goWait = Object::Create("wait", bar->_go);
        bar->_goBuffOver = Object::Create("over", bar->_go);
        bar->_lblCount = bar->_goBuffOver->Add<Label>();
        bar->_tableBuffIcon = Object::Create("table", bar->_go)->Add<Table>();
        bar->_uiLineTarget = Object::Create("line", bar->_go)->Add<UIEnemyRate>();
        bar->_uiSelectTarget = Object::Create("target", bar->_go)->Add<UIEnemyRate>();
        root->SetActive(true);
        bar->_go->SetActive(true);
    }
    ~CreatureInfoTest() override {
        // The hook is shared by the whole program and must not outlive this test.
        Hooks().AddTemplate = previous;
        Engine::Reset();
        Assets::Reset();
        // Taken last, so that an error logged while the engine and the assets are reset fails the
        // test too.
        EXPECT_THAT(errors.Take(), testing::IsEmpty());
    }

    static Shared<S2C_APPLY_BUFF> Apply(uint64_t buffId, int rounds = 3) {
        auto record = MakeShared<S2C_APPLY_BUFF>();
        record->Aid = 5;
        record->BuffID = buffId;
        record->BuffTableKeyString = "Buff_Rally";
        record->BuffSortIndex = 1;
        record->LeftRoundCount = rounds;
        return record;
    }
    static Shared<S2C_REMOVE_BUFF> Removal(uint64_t buffId) {
        auto record = MakeShared<S2C_REMOVE_BUFF>();
        record->Aid = 5;
        record->BuffID = buffId;
        return record;
    }
    int Visible() const {
        int shown = 0;
        // Counts the active icons, not the list's length, so that an icon kept but hidden is left
        // out.
        for (const Ref<UIBuffIcon>& icon : bar->_listBuffIcon) shown += icon->GetObject()->IsActiveSelf() ? 1 : 0;
        return shown;
    }

    LogCapture errors;
    Ref<UICreatureInfo> bar;
    decltype(Hooks().AddTemplate) previous;
};

TEST_F(CreatureInfoTest, ARemovalThatComesFirstUndoesItsBuffAsItArrives) {
    // The removal finds no buff 4 and has to wait; the apply record then uses it up, which leaves
    // both lists empty.
    bar->RemoveBuff(Removal(4));
    bar->AddBuff(Apply(4));
    EXPECT_TRUE(bar->_listBuffIcon.empty());
    EXPECT_TRUE(bar->_listRemoveBuff.empty());
}

TEST_F(CreatureInfoTest, SevenIconsShowAndTheRestAreCountedUntilTheyFit) {
    for (uint64_t id = 1; id <= 9; ++id) bar->AddBuff(Apply(id));
    EXPECT_EQ(Visible(), 7);
    EXPECT_EQ(bar->_lblCount->Text(), "2");
    EXPECT_EQ(bar->AddSkillDist(), 9) << "every range buff adds its reach";
    // 8 buffs are left: 7 icons and 1 over.
    bar->RemoveBuff(Removal(1));
    EXPECT_EQ(bar->_lblCount->Text(), "1");
    // 7 buffs are left and just fit, so the count goes away.
    bar->RemoveBuff(Removal(2));
    EXPECT_FALSE(bar->_goBuffOver->IsActiveSelf());
    EXPECT_EQ(Visible(), 7);
}

TEST_F(CreatureInfoTest, AnIconBlinksThroughItsLastRoundOnly) {
    bar->AddBuff(Apply(1, 3));
    const Ref<UIBuffIcon> icon = bar->_listBuffIcon.at(0);
    // 3 rounds become 2, which is not the last one yet; the next call makes it 1 and starts the
    // blink.
    bar->ReduceBuffTurns();
    EXPECT_FALSE(icon->_twAlpha->IsEnabled());
    bar->ReduceBuffTurns();
    EXPECT_TRUE(icon->_twAlpha->IsEnabled());
    EXPECT_EQ(icon->_ApplyBuff->LeftRoundCount, 1);
}

}  // namespace
}  // namespace corvane
