// The lodging of an account with two squads of two: Wren and Rook in the first hall, the robot Dodo and Pipit in the
// second. Wren and Dodo may take a favour touch today. No server answers: each test plays the replies it needs.
#pragma once

#include <string>
#include <vector>

#include "client/app/game_manager.h"
#include "client/lodging/lodging_character.h"
#include "client/lodging/scene_lodging.h"
#include "client/net/web_manager.h"
#include "client/served_account.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

inline std::string SquadJson(int index, const std::vector<uint64_t>& cells) {
    std::string list;
    for (size_t i = 0; i < 9; ++i)
        list += Format(R"({0}{{"PCId":{1}}})", i ? "," : "", i < cells.size() ? cells[i] : 0);
    return Format(R"({{"SquadIndex":{0},"LeaderPCID":{1},"SquadSlotList":[{2}]}})", index, cells.at(0), list);
}

class LodgingScene : public ServedAccount {
protected:
    static constexpr uint64_t kWren = 1, kRook = 2, kDodo = 3, kPipit = 4;

    LodgingScene() {
        Reply<W2C_LOGIN>(
            R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Kestrel"},"ServerTime":1000000})");
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"FavorPCList":[1,3],"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":3,"Level":5,"HP":5,"FavorPoint":4500},)"
                          R"({"PCId":2,"Index":"Char_Rook_N","Grade":2,"Level":3,"HP":5,"FavorPoint":1000},)"
                          R"({"PCId":3,"Index":"Char_Dodo_N","Grade":2,"Level":3,"HP":5},)"
                          R"({"PCId":4,"Index":"Char_Pipit_N","Grade":2,"Level":3,"HP":5,"FavorPoint":9950}]})");
        Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[)" + SquadJson(1, {kWren, kRook}) + "," +
                              SquadJson(2, {kDodo, kPipit}) + "]}");
        // Where the crew stand and wander is drawn at random: the same draw on every run.
        Random::Global().Seed(11);
        Scenes::Load("Scene_Lodging");
        RunFor(0.5f);
        lodging = Object::FindComponent<Scene_Lodging>();
    }

    // Requests go nowhere here, and nothing is left under way.
    ~LodgingScene() override {
        GameManager::Instance()->LodgingCharacter = nullptr;
        WebManager::Release();
    }

    Ref<LodgingCharacter> Walker(uint64_t pcId) const {
        for (const Ref<LodgingCharacter>& walker : lodging->Characters()) {
            if (walker && walker->GetClient()->PCId == pcId) return walker;
        }
        return nullptr;
    }

    Ref<Scene_Lodging> lodging;
};

}  // namespace corvane
