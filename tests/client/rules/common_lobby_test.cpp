/*
 * Checks two lobby rules on a single parts view: whether a model's optional parts are shown, and
 * whether a view counts as the lobby's background. The fixture sends one owned character to the
 * account, derives from it the key under which the player's choice is saved, and creates the view
 * on an engine object. Saved preferences and engine objects outlive the fixture's members, so the
 * destructor clears both.
 */
#include <gtest/gtest.h>

#include "client/lobby/actor_parts_view.h"
#include "client/rules/account_fixture.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/object.h"
#include "platform/engine/preferences/preferences.h"

namespace corvane::testing_rules {
namespace {

class CommonLobbyTest : public AccountFixture {
protected:
    ~CommonLobbyTest() override {
        // Runs before the members are destroyed, so key is still valid here. A choice left behind
        // would outrank the default in the next run.
        Preferences::Get().Delete(key);
        Engine::Reset();
    }

    Shared<ClientPcInfo> ace = Own(7, kRanger);
    // Derived from ace, which therefore has to be declared first.
    std::string key = ActorPartsView::SaveKey(*ace, "Coat");
    Ref<ActorPartsView> parts = Object::Create("Coat")->Add<ActorPartsView>();
};

TEST_F(CommonLobbyTest, ThePlayersChoiceOfPartsOutranksTheModelsDefault) {
    parts->isDefaultOn = true;
    EXPECT_TRUE(Common::IsModelPartsView(*ace, "Coat", *parts));
    // Each saved choice is set against the opposite default, so a result taken from the default
    // would be wrong both times.
    Preferences::Get().SetText(key, ActorPartsView::kHidden);
    EXPECT_FALSE(Common::IsModelPartsView(*ace, "Coat", *parts));
    parts->isDefaultOn = false;
    Preferences::Get().SetText(key, ActorPartsView::kShown);
    EXPECT_TRUE(Common::IsModelPartsView(*ace, "Coat", *parts));
}

TEST_F(CommonLobbyTest, OnlyABackdropOfItsOwnThatShowsCountsAsTheLobbysBackground) {
    const Ref<Object> backdrop = Object::Create("Backdrop", parts->GetObject());
    // The type is still the default one here, so the active backdrop alone is not enough; the next
    // steps change the type and the backdrop one at a time.
    parts->_listParts = {backdrop};
    EXPECT_FALSE(Common::IsBgPartsOn(parts));  // a character's own coat is no background
    parts->partsType = ActorPartsType::BgType_Auto2DCam;
    EXPECT_TRUE(Common::IsBgPartsOn(parts));
    EXPECT_TRUE(Common::IsBgPartsAuto2DCam(parts));
    backdrop->SetActive(false);
    EXPECT_FALSE(Common::IsBgPartsOn(parts));
    parts->partsType = ActorPartsType::BgType_ManualCam;
    EXPECT_FALSE(Common::IsBgPartsAuto2DCam(parts));
    EXPECT_FALSE(Common::IsBgPartsOn(nullptr));
    EXPECT_FALSE(Common::IsBgPartsAuto2DCam(nullptr));
}

}  // namespace
}  // namespace corvane::testing_rules
