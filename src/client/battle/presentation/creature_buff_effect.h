// The lasting effects that a creature wears for the buffs other creatures put on it, one per buff, at its effect
// attachment point; each goes when its buff is removed or the creature is deleted.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/net/model/battle_packets.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Creature;

class CreatureBuffEffect : public Component, public CVEventSystem::Listener {
public:
    struct Entry {
        Shared<S2C_APPLY_BUFF> provider;
        Ref<Object> trans;
    };

    void AddBuff(const Shared<S2C_APPLY_BUFF>& buff, const std::string& prefabName);
    void RemoveBuff(const S2C_REMOVE_BUFF& removal);
    void Clear();
    const std::vector<Entry>& Buffs() const { return _buffs; }

    Ref<Creature> _creature;

    void OnCreate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& removal);
    void HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& removals);

    std::vector<Entry> _buffs;
};

}  // namespace corvane
