// Buffs: every buff the server tells of is recorded, shown when the play-back reaches it (at once, or released by an
// animation or the last hit on its carrier) with a log line and a pop-up over the creature, and removed again.
#include <algorithm>
#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_buff_effect.h"
#include "client/datastore/client_records.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/ui/panel_base.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

using BuffDesc = Table_BuffEffect_Client::BuffDesc;

Shared<BuffDesc> DescOf(const std::string& key, uint8_t sortIndex) {
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(key);
    return row ? row->GetBuffDesc(sortIndex) : nullptr;
}

// The buff's value in its description's words: a number, or a share shown as a percentage, to two decimals, rounded
// or (for a resurrection's pop-up) cut.
std::string EffectText(const BuffDesc* desc, float value, bool cut = false) {
    if (!desc) return {};
    const double shown = cut ? std::trunc(static_cast<double>(value * 100)) / 100 : value * 100 / 100;
    switch (desc->BuffEffectType1_DescOutput) {
        case NUM_OUTPUTTYPE::INTEGER: return corvane::Format(desc->BuffEffectType_Desc, Common::Demical2Point(shown));
        case NUM_OUTPUTTYPE::PERCENT:
            return corvane::Format(desc->BuffEffectType_Desc, Common::Demical2Point(shown * 100));
        default: return {};
    }
}

// What the log tells of a buff: its effect text, or when its effect has none, the buff's own name; nothing for a buff
// that the tables do not describe at all, so that no line reads as a sentence with a hole.
std::string LogEffectText(const std::string& key, uint8_t sortIndex, float value) {
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(key);
    if (!row) return {};
    std::string text = EffectText(row->GetBuffDesc(sortIndex).get(), value);
    if (text.empty() && row->Name != "0") text = corvane::Format(row->Name, Common::Demical2Point(value));
    return text;
}

void LogBuff(const char* textKey, const Creature& carrier, const std::string& effect) {
    if (effect.empty()) return;
    Handler::Broadcast(Msg::BattleLogText{.logText = Localization::Format(textKey, carrier.GetName(), effect)});
}

bool ShowsPopup(const BuffDesc* desc) {
    return desc && (desc->BuffEffectType1_DescOutput == NUM_OUTPUTTYPE::INTEGER ||
                    desc->BuffEffectType1_DescOutput == NUM_OUTPUTTYPE::PERCENT);
}

template <class Record>
std::vector<Shared<S2C_APPLY_BUFF>> Matching(const std::vector<Shared<S2C_APPLY_BUFF>>& list, Record matches) {
    std::vector<Shared<S2C_APPLY_BUFF>> found;
    std::ranges::copy_if(list, std::back_inserter(found), [&](const auto& buff) { return matches(*buff); });
    return found;
}

}  // namespace

void BattleManager::HandlerPacketApplyBuff(const Shared<S2C_APPLY_BUFF>& buff) {
    // After a reconnection the server names every buff worn: one kept already only takes its rounds.
    const auto kept = std::ranges::find_if(BattleApplyBuff, [&](const auto& b) { return b->BuffID == buff->BuffID; });
    if (kept != BattleApplyBuff.end()) {
        (*kept)->LeftRoundCount = buff->LeftRoundCount;
        return;
    }
    const auto cancelled =
        std::ranges::find_if(RemoveBattleApplyBuff, [&](const auto& r) { return r->BuffID == buff->BuffID; });
    if (cancelled != RemoveBattleApplyBuff.end()) {
        RemoveBattleApplyBuff.erase(cancelled);
        return;
    }
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(buff->BuffTableKeyString);
    const Shared<BuffDesc> desc = row ? row->GetBuffDesc(buff->BuffSortIndex) : nullptr;
    const Ref<Creature> caster = GetCreature(buff->FromAid);
    if (!caster) return;
    const auto* character = dynamic_cast<const Character*>(caster.Get());
    if (character && row && character->PC()) character->PC()->OnBattleCutin(CUT_IN_CONDITION::BUFF_SUCCESS, row->Key);
    // A buff without a row is only kept, whoever cast it.
    if (!row) {
        BattleApplyBuff.push_back(buff);
        return;
    }
    const bool now = row->BuffAnnounceType == Buff_Announce_Type::INSTANT ||
                     (row->BuffAnnounceType == Buff_Announce_Type::REALTIME && buff->IsTransform == 0);
    if (now) {
        BuffApply(buff);
        if (desc && desc->BuffEffectType == BUFFEFFECT_TYPE::STAGE_RESURRECT) ApplyBuffPassive.push_back(buff);
    } else {
        ApplyBuff.push_back(buff);
    }
    BattleApplyBuff.push_back(buff);
}

void BattleManager::HandlerPacketApplyBuffList(const Shared<S2C_APPLY_BUFFLIST>& buffs) {
    for (const Shared<ApplyBuffInfo>& entry : buffs->ApplyBuffList) {
        const auto buff = MakeShared<S2C_APPLY_BUFF>();
        Common::ApplyBuffCopy(*buff, *entry);
        HandlerPacketApplyBuff(buff);
    }
}

void BattleManager::HandlerPacketUpdateBuff(const Shared<S2C_UPDATE_BUFF>& update) {
    const auto buff = std::ranges::find_if(BattleApplyBuff, [&](const auto& b) { return b->BuffID == update->BuffID; });
    if (buff != BattleApplyBuff.end()) (*buff)->LeftRoundCount = update->LeftRoundCount;
}

void BattleManager::HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& removal) {
    const auto buff =
        std::ranges::find_if(BattleApplyBuff, [&](const auto& b) { return b->BuffID == removal->BuffID; });
    if (buff == BattleApplyBuff.end()) {
        RemoveBattleApplyBuff.push_back(removal);
        return;
    }
    const Shared<S2C_APPLY_BUFF> record = *buff;
    BattleApplyBuff.erase(buff);
    const Shared<BuffDesc> desc = DescOf(record->BuffTableKeyString, record->BuffSortIndex);
    const Ref<Creature> carrier = GetCreature(record->Aid);
    if (!desc || !carrier) return;
    LogBuff("640", *carrier, LogEffectText(record->BuffTableKeyString, record->BuffSortIndex, record->AttrValue));
}

void BattleManager::HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& removals) {
    for (const Shared<RemoveBuffInfo>& entry : removals->RemoveBuffList) {
        const auto removal = MakeShared<S2C_REMOVE_BUFF>();
        Common::RemoveBuffCopy(*removal, *entry);
        HandlerPacketRemoveBuff(removal);
    }
}

void BattleManager::BuffApply(const Shared<S2C_APPLY_BUFF>& buff) {
    Handler::Broadcast(Msg::AddBuff{.ApplyBuff = buff});
    const Shared<BuffDesc> desc = DescOf(buff->BuffTableKeyString, buff->BuffSortIndex);
    const Ref<Creature> carrier = GetCreature(buff->Aid);
    if (!carrier) return;
    LogBuff("639", *carrier, LogEffectText(buff->BuffTableKeyString, buff->BuffSortIndex, buff->AttrValue));
    if (IsBattle) ShowBuffPopup(carrier, buff, desc, false);
    if (const Ref<Character> character = carrier.As<Character>(); buff->IsTransform == 1 && character) {
        character->ChangeCharacter(character->MakeTransformRecord(*buff->TransformPCInfo), true);
        ChangePcInfo.try_emplace(buff->Aid, buff->TransformPCInfo);
    }
}

void BattleManager::ShowBuffPopup(const Ref<Creature>& carrier, const Shared<S2C_APPLY_BUFF>& buff,
                                  const Shared<BuffDesc>& desc, bool resurrection) {
    // A pooled pop-up without content would show an earlier buff's icon and text: none at all then.
    if (!ShowsPopup(desc.get())) return;
    const Ref<Object> spawned = ObjectPoolsUI::Instance()->SpawnUIObject("UIBuffEffect", FirstUIRootObject());
    if (!spawned) return;
    const Ref<UIBuffEffect> popup = spawned->Get<UIBuffEffect>();
    Require(popup, "the template UIBuffEffect has no UIBuffEffect");
    // Placed while it is still active: an inactive element cannot find the interface root it is placed on.
    Common::SetViewPointMainCam(carrier->GetSpecialPos(eCreatureSpecialPositionType::_buff), *spawned);
    spawned->SetActive(false);
    popup->SetBuffEffect(desc->BuffIcon, EffectText(desc.get(), buff->AttrValue, resurrection), buff->Aid,
                         buff->BuffID);
    popup->Delay = static_cast<float>(std::ranges::count_if(
        _applyUIBuff, [&](const Ref<UIBuffEffect>& live) { return live && live->creature == carrier; }));
    _applyUIBuff.push_back(popup);
    popup->creature = carrier;
    StartRoutine(coEffectShow(popup));
}

Routine BattleManager::coEffectShow(Ref<UIBuffEffect> popup) {
    const float delay = popup->Delay;
    if (delay > 0) co_await Seconds(delay);
    if (popup) popup->GetObject()->SetActive(true);
}

void BattleManager::SpwanBuffect(uint64_t aid) {
    const std::vector<Shared<S2C_APPLY_BUFF>> shown = Matching(ApplyBuff, [&](const auto& b) { return b.Aid == aid; });
    for (const Shared<S2C_APPLY_BUFF>& buff : shown) BuffApply(buff);
    std::erase_if(ApplyBuff, [&](const auto& b) { return std::ranges::find(shown, b) != shown.end(); });
}

void BattleManager::AnimatorSpwanBuffect(uint64_t fromAid) {
    const std::vector<Shared<S2C_APPLY_BUFF>> shown =
        Matching(ApplyBuff, [&](const auto& b) { return b.FromAid == fromAid; });
    for (const Shared<S2C_APPLY_BUFF>& buff : shown) BuffApply(buff);
    std::erase_if(ApplyBuff, [&](const auto& b) { return std::ranges::find(shown, b) != shown.end(); });
}

void BattleManager::AnimatorMySpwanBuffect(uint64_t aid) {
    const std::vector<Shared<S2C_APPLY_BUFF>> own =
        Matching(ApplyBuff, [&](const auto& b) { return b.FromAid == aid && b.Aid == aid; });
    for (const Shared<S2C_APPLY_BUFF>& buff : own) {
        // The transformation waits for its own release, and so does what comes after it; what was shown goes.
        if (buff->IsTransform == 1) break;
        BuffApply(buff);
        std::erase(ApplyBuff, buff);
    }
}

bool BattleManager::IsChangeMotion(uint64_t aid) const {
    return std::ranges::any_of(ApplyBuff, [&](const auto& b) { return b->IsTransform == 1 && b->Aid == aid; });
}

std::vector<Shared<S2C_APPLY_BUFF>> BattleManager::GetCreatureBuff(uint64_t aid) const {
    return Matching(BattleApplyBuff, [&](const auto& b) { return b.Aid == aid; });
}

std::vector<Shared<S2C_APPLY_BUFF>> BattleManager::AnimatorSpwanBuffectFromMe(uint64_t fromAid) const {
    return Matching(BattleApplyBuff, [&](const auto& b) { return b.FromAid == fromAid; });
}

std::vector<Shared<S2C_APPLY_BUFF>> BattleManager::AnimatorSpwanBuffectFromMeToEnmey(uint64_t fromAid,
                                                                                     uint64_t aid) const {
    return Matching(BattleApplyBuff, [&](const auto& b) { return b.FromAid == fromAid && b.Aid == aid; });
}

}  // namespace corvane
