/*
 * Touches a lobby actor and reads back what its speech balloon shows. The fixture adds one script
 * row, and Zone() ties a new actor to the account, the skin and the balloon, so it has to run
 * before a pick. The tests steer the outcome through the favour points of `pc` and the character
 * key of `skin`, and move time by hand.
 */
#include "client/lobby/lobby_actor.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/table_store.h"
#include "engine_test.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {
namespace {

// A character on the lobby's stage with the balloon of the shipped interface, and an account that owns it.
class LobbyTouch : public EngineTest {
protected:
    LobbyTouch() : scoped(clock), store(DataManager::Create(host)) {
        Common::BindStore(*store);
        const std::optional<std::string> bytes = ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui");
        Assets::Add(Bundle::FromArchive("mainui", *bytes));
        UIRoot::Create();
        balloon = UIRoot::AddChild(Assets::Get<Template>("Panel_Textbaloon"))->Get<Panel_Textbaloon>();

        auto script = MakeShared<Table_LobbyScript>();
        script->Key = "LobbyScript_Wren";
        // `&n` parts a line into rows, so the first set gives two rows and the fourth gives one;
        // the number of rows tells which set was spoken.
        script->LobbyScript1 = {"Morning.&nThe lamp is warm."};
        script->LobbyScript1VoiceName = {"Voice_Touch"};
        script->LobbyScript4 = {"Beside you."};
        store->TableManager()._Table_LobbyScript.Add(script);
        skin->Skin_Equip_Char = "Char_Wren_N";
        pc->FavorPoint = 0;
    }
    Ref<LobbyActor> Zone() {
        const Ref<Object> model = Object::Create("model");
        const Ref<LobbyActor> zone = model->Add<LobbyActor>();
        zone->SetLobbyOwnerPc(pc, skin);
        zone->SetLobbyActorUI(balloon->GoTalkWrapper());
        Step();
        return zone;
    }

    // A row marked for destruction can still be a child of the grid; counting it would mix an
    // earlier line with the present one.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const Ref<Object>& row : balloon->GridWrapper()->GetObject()->Children()) {
            if (!row->IsDoomed()) rows.push_back(row->GetInChildren<Label>(Search::All)->Text());
        }
        return rows;
    }

    // Members are built in this order and torn down in reverse: the clock before its scope, the
    // host before the store made on it, the store before the account that takes it.
    ManualClock clock;
    ScopedClock scoped;
    StoreHost host;
    Shared<DataManager> store;
    Ref<Panel_Textbaloon> balloon;
    Shared<Table_CharSkin> skin = MakeShared<Table_CharSkin>();
    Shared<ClientPcInfo> pc = MakeShared<ClientPcInfo>(store, PCInfo{}, false);
};

TEST_F(LobbyTouch, ATouchShowsTheLineForTheFavourAndHidesItLater) {
    const Ref<LobbyActor> zone = Zone();
    EXPECT_FALSE(balloon->GoTalkWrapper()->IsActive());
    zone->OnPick();
    EXPECT_TRUE(balloon->GoTalkWrapper()->IsActive());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Morning.", "The lamp is warm."}));
    RunFor(LobbyTouchZone::kBalloonSeconds + 0.1f);
    EXPECT_FALSE(balloon->GoTalkWrapper()->IsActive());

    // 10000 hundredths are 100 whole points, which open the fourth set. The actor sees the change
    // without being set up again.
    pc->FavorPoint = 10000;
    zone->OnPick();
    EXPECT_EQ(Rows(), std::vector<std::string>{"Beside you."});
}

TEST_F(LobbyTouch, ASecondTouchWithinTheIntervalIsIgnored) {
    const Ref<LobbyActor> zone = Zone();
    zone->OnPick();
    // Raised between the touches, so that an accepted second touch would show one row instead of
    // two.
    pc->FavorPoint = 10000;
    RunFor(0.5f);
    zone->OnPick();
    EXPECT_EQ(Rows().size(), 2u);
    // 0.5 and 0.6 make 1.1 seconds since the first touch, past the interval.
    RunFor(0.6f);
    zone->OnPick();
    EXPECT_EQ(Rows(), std::vector<std::string>{"Beside you."});
}

TEST_F(LobbyTouch, AZoneWithoutScriptStaysFreeAndTheRepairNoticeIsOneRow) {
    // Four letters are too few to cut a script key from.
    skin->Skin_Equip_Char = "Char";
    const Ref<LobbyActor> zone = Zone();
    zone->OnPick();
    EXPECT_FALSE(zone->IsTalkActive());
    EXPECT_FALSE(balloon->GoTalkWrapper()->IsActive());

    skin->Skin_Equip_Char = "Char_Wren_N";
    zone->OnBtnFullBodyTouch("Wren\nRepaired and ready.");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Wren\nRepaired and ready."});
}

}  // namespace
}  // namespace corvane
