// An account store over the rules' test tables, filled the way the server fills it: by replies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/app/event_manager.h"
#include "client/character/attr_calculator.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "model/rules/rule_tables.h"

namespace corvane::testing_rules {

// Base for tests of the rules. A derived test fills the account through the helpers below, which
// send replies as web events, and then calls the rules against it.
class AccountFixture : public ::testing::Test {
protected:
    testing_rules::RuleTables fixture;
    // Declared before account, because members are initialised in order of declaration and
    // DataManager::Create takes the host.
    StoreHost host;
    Shared<DataManager> account = DataManager::Create(host);
    PCInfo ranger;

    AccountFixture() {
        account->InstallStore(fixture.store);
        // These bindings are static calls, while the account is new for each test, so they have to
        // be repeated here.
        Common::BindStore(*account);
        AttrHandler::Bind(*account);
        account->SetAttrCalculator(std::make_shared<ActorAttrCalculator>());
        ranger.PCId = 7;
        ranger.Index = testing_rules::kRanger;
        ranger.Grade = 3;
        ranger.Level = 30;
    }

    // Fills the result before the event is triggered, so whoever handles it sees a complete reply.
    // Request alone fixes both the result type and the event id.
    template <class Request>
    void Reply(const std::function<void(ResultOf<Request>&)>& fill) {
        const auto reply = MakeShared<ReplyWrapper<Request>>();
        fill(*reply->result);
        EventManager::TriggerWebEvent(ReplyWrapper<Request>::kId, reply);
    }

    // Returns the account's own record of the character, not the PCInfo sent. It reads that record
    // straight after the reply, so the event has to be handled within the call.
    Shared<ClientPcInfo> Own(uint64_t id, std::string key, uint8_t grade = 3, uint8_t level = 30, int32_t hp = 100) {
        auto info = MakeShared<PCInfo>();
        info->PCId = id;
        info->Index = std::move(key);
        info->Grade = grade;
        info->Level = level;
        info->HP = hp;
        info->Destroyed = hp == 0 ? 1 : 0;  // else the store repairs it to full
        Reply<C2W_PC2S_LIST>([&](PCListResult& result) { result.Result = {info}; });
        return account->GetMyPCClient(id);
    }

    // The value goes in as text, the form in which EffectValue is held.
    void SetResearch(std::string value) {
        auto research = MakeShared<ResearchInfo>();
        research->Status = 1;
        research->ResultType = ToNumber(RESEARCH_RESULT::SQUADCOST_DOWN);
        research->EffectValue = std::move(value);
        Reply<C2W_RESEARCH_LIST>([&](ResearchListResult& result) { result.ResearchList = {research}; });
    }

    static Shared<SquadInfo> Squad(uint8_t index, std::vector<uint64_t> cells, uint64_t leader = 0) {
        auto squad = MakeShared<SquadInfo>();
        squad->SquadIndex = index;
        squad->LeaderPCID = leader;
        // A squad has nine cells: the list {7} becomes 7 followed by eight zeros, and ids beyond
        // the ninth are dropped.
        cells.resize(9);
        for (uint64_t id : cells) squad->SquadSlotList.push_back(MakeShared<SquadSlotInfo>(id));
        return squad;
    }
};

}  // namespace corvane::testing_rules
