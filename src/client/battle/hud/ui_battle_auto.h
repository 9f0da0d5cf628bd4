// The auto-battle switch's cool-down: after every answer of the server to a switch, taps stay off the switch for two
// seconds while its ring empties.
#pragma once

#include "client/net/model/battle_packets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Image;
class Widget;

class UIBattleAuto : public Component {
public:
    static void Describe(Binder<UIBattleAuto>& b);
    static constexpr float kCoolSeconds = 2;

    Ref<Image> _sprAutoCooltime;
    Ref<Widget> _boxAutoCooltime;

    void OnCreate() override;
    void OnDestroy() override;
    void HandlerPacketSetAuto(const S2C_SET_AUTO& packet);

private:
    Routine coAutoBtnCoolTime();
};

}  // namespace corvane
