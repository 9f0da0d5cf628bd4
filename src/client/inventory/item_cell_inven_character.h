// One owned character in a character list, with what its cell shows and does. It owns nothing: the character belongs
// to the data store, the callbacks to the screen that built the record, and every key is read live.
#pragma once

#include "client/datastore/client_records.h"
#include "client/ui/reuse_cell_data.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class ItemCellInvenCharacter final : public IReuseCellData {
public:
    int32_t GetGrade() const override { return pcInfo->Grade; }
    int32_t GetLevel() const override { return pcInfo->Level; }
    // The number of the squad that holds the character, -1 for none.
    int32_t GetUse() const override;
    std::string GetName() const override;
    uint32_t GetFavor() const override { return pcInfo->FavorPoint; }
    int32_t GetHp() const override { return pcInfo->HP; }
    float GetAtt() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK); }
    float GetDef() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF); }
    float GetApply() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY); }
    float GetEvade() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE); }
    float GetCri() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI); }
    float GetActivePoint() const override { return pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED); }
    uint64_t GetGetTime() const override { return pcInfo->CreateTime; }
    uint64_t GetPCID() const override { return pcInfo->PCId; }

    Shared<ClientPcInfo> pcInfo;
    // In core-link picking, the character that would take this one as a core.
    Shared<ClientPcInfo> coreTargetPcInfo;
    Callback<> callbackSelect;
    Callback<> callbackDoubleClick;  // multi-select pickers only
    bool IsSelect = false;
    bool IsDefault = false;
    bool IsCostView = false;
    bool IsMatTypeView = false;  // what the character raises as enchant material
    bool IsRemainEnchantPointView = false;
    bool IsCharUpGradeView = true;  // level and favour against the promotion's needs
    bool IsCoreStateView = false;
};

}  // namespace corvane
