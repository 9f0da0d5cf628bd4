// The info bar over a battle creature: HP bar and text, name, level and tag, a row of buff icons with an overflow
// counter, the selection mark, a short waiting mark and, over a monster about to be attacked, the expected hit rate
// and its defence. It follows its creature's buff-icon point every frame and never decides anything: buffs, HP and
// turns come from the battle server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/tables/model/buff_rows.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class Image;
class Label;
class ProgressBar;
class Table;
class TweenAlpha;
class TweenPosition;
class TweenScale;
struct S2C_APPLY_BUFF;
struct S2C_FAST_PCRESTORE;
struct S2C_REMOVE_BUFF;

// One icon in a bar's buff row; it counts its buff's rounds down and blinks in the last one.
class UIBuffIcon : public Component {
public:
    static void Describe(Binder<UIBuffIcon>& b);

    Ref<Image> _sprBuffIcon;
    Ref<TweenAlpha> _twAlpha;

    Shared<S2C_APPLY_BUFF> _ApplyBuff;
    Shared<Table_BuffEffect_Client> _tableBuffeffect;
    Shared<Table_BuffEffect_Client::BuffDesc> _tableBuffeffectDesc;
    uint64_t Aid = 0;
    uint64_t BuffID = 0;
    int32_t leftRound = 0;

    void SetBuffIcon(std::string_view sprite, uint64_t aid, uint64_t buffId, const Shared<S2C_APPLY_BUFF>& record);
    int GetBuffEffectType() const;
    std::string GetBuffEffectValue() const;
    void ReduceBuffRound();
};

// The hit rate and defence over a monster that the chosen skill aims at.
class UIEnemyRate : public Component {
public:
    static void Describe(Binder<UIEnemyRate>& b);

    Ref<Label> _lblSelectEnemyHitRate;
    Ref<Label> _lblSelectEnemyDef;

    void Show();
    void Hide();
    void SetEnemyRateInfo(const Ref<Creature>& target, int gridSlot);

private:
    Ref<Creature> _creature;
};

class UICreatureInfo : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<UICreatureInfo>& b);
    // Icons beyond this many wait behind the overflow counter.
    static constexpr int kVisibleBuffs = 7;
    static constexpr float kWaitSeconds = 0.5f;
    static constexpr float kMonsterMarkX = 8;
    // The top of the name plate above the bar's point, and the depth of the battle screen's top band (the round,
    // the switches and the turn-order bar) under the window's top edge, in interface units.
    static constexpr float kPlateTop = 34;
    static constexpr float kTopBarBand = 306;

    // Set in the template.
    Ref<Object> _go;
    Ref<Object> _goView;
    Ref<Label> _lblTag, _lblName, _lblLevel, _lblHP;
    Ref<ProgressBar> _sliderViewHP, _sliderHP;
    Ref<Table> _tableBuffIcon;
    Ref<TweenPosition> _tweenBuff;
    Ref<Object> _goBuffOver;
    Ref<Label> _lblCount;
    Ref<Object> _goSelectCreature;
    Ref<Object> _goWait;
    Ref<TweenScale> _twWait;
    Ref<UIEnemyRate> _uiLineTarget, _uiSelectTarget;

    std::vector<Ref<UIBuffIcon>> _listBuffIcon;
    std::vector<Shared<S2C_REMOVE_BUFF>> _listRemoveBuff;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void SetCreatureInfoBar(const Ref<Creature>& creature, const std::string& tag);
    virtual void UpdateInfo();
    // The extra skill reach that the bar's range buffs grant.
    virtual int AddSkillDist() const;
    virtual bool IsBuffeffectType(int buffEffectType) const;
    const Ref<Creature>& GetCreature() const { return _creature; }

    void ShowSelectCreatureInfo(bool active);
    void Hide(bool hide);
    void ShowWait();
    void HideWait();
    void AddBuff(const Shared<S2C_APPLY_BUFF>& record);
    void RemoveBuff(const Shared<S2C_REMOVE_BUFF>& record);
    void ReduceBuffTurns();
    // With the battle's play-back: the name, HP part and buffs of every bar hide, and show again for the actor.
    void OnBattleCreatureInfo(bool show, const Ref<Creature>& creature);

private:
    void HandlerPacketFastPcRestore(const S2C_FAST_PCRESTORE& packet);
    // A repair finished or an item used elsewhere changes the HP shown.
    void OnRestoreChecked(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void OnRestoreItemUsed(const W2C_PCRESTORE_USEITEM& reply);
    void OverflowCheck();
    void RefreshBuffRow();
    void ShowEnemyRate(bool lineTarget);
    void KeepUnderTopBar();

    Ref<Creature> _creature;
    std::string _tag;
    Vec3 _vBuffFrom{0}, _vBuffTo{0};
};

}  // namespace corvane
