// The small pieces that tie the between-wave screen to the creatures: the menu over a tapped character (restore,
// details, move to another slot) and the portrait of a monster of the next wave, whose long press opens its details.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class Panel_BattleCharacterDetail;
struct MonsterEnterInfo;
struct S2C_FAST_PCRESTORE;
struct Table_Monster;

class UICreatureSelect : public Component {
public:
    static void Describe(Binder<UICreatureSelect>& b);
    static constexpr std::string_view kTemplate = "UICreatureSelect";
    enum Choice : int { Recovery = 0, Info = 1, Move = 2 };

    // Set in the template: the choices, entry 1 being the recovery.
    std::vector<Ref<Object>> _goMenu;
    eCreatureSpecialPositionType _spPosType = eCreatureSpecialPositionType::_Breast;

    void Start() override;
    void OnDestroy() override;
    void SetCreatureSelect(const Ref<Creature>& creature, Callback<void(int)> callback);
    void OnBtnRecovery();
    void OnBtnInfo();
    void OnBtnMoveSquadPos();
    void HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet);

private:
    void Choose(int choice);
    bool CanRecover() const;

    static inline Ref<UICreatureSelect> inst;
    Ref<Creature> _creature;
    Callback<void(int)> callbackOK;
};

class UIReconnaissanceMonster : public Component {
public:
    static void Describe(Binder<UIReconnaissanceMonster>& b);

    Shared<MonsterEnterInfo> EnterMonsterInfo;
    Shared<Table_Monster> MonsterTable;

    void Start() override;
    void SetNextMonsterInfo(const Shared<MonsterEnterInfo>& entry, const Shared<Table_Monster>& monster);
    void MonsterOnLongPress();

private:
    Ref<Panel_BattleCharacterDetail> _battleDetailInfo;
};

}  // namespace corvane
