// Waits for the server's confirmation of a logout sent while a round was playing, and then leaves the battle for the
// scene it was entered from.
#pragma once

#include "client/net/model/battle_packets.h"
#include "platform/engine/core/component.h"

namespace corvane {

class BattleLogOut : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT& packet);
};

}  // namespace corvane
