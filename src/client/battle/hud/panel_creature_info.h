// The overlay that owns every creature's info bar: it makes and removes them as creatures come and go, hands buff
// additions and removals to the right bar, and keeps the selection mark on the chosen character and target.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Creature;
class UICreatureInfo;
struct S2C_REMOVE_BUFF;
struct S2C_REMOVE_BUFFLIST;

class Panel_CreatureInfo : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_CreatureInfo>& b);
    static constexpr std::string_view kBarTemplate = "UICreatureInfo";

    std::vector<Ref<UICreatureInfo>> _listCreatureInfo;
    Ref<UICreatureInfo> _SelectCharacter;
    Ref<UICreatureInfo> _SelectEnemy;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void HandlerPacketRemoveBuff(const S2C_REMOVE_BUFF& packet);
    void HandlerPacketRemoveBuffList(const S2C_REMOVE_BUFFLIST& packet);

    // The bar of a creature, or none.
    Ref<UICreatureInfo> Find(const Ref<Creature>& creature) const;

private:
    void CreateBars(const std::vector<Ref<Creature>>& creatures);
    void RemoveBuff(const S2C_REMOVE_BUFF& removal);
    void SelectCharacter(const Ref<Creature>& selected);
    void SelectEnemy(const Ref<Creature>& target, bool slotChosen);
};

}  // namespace corvane
