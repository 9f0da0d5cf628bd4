// One owned item in an equipment list, with what its cell shows and does. It owns nothing: the item belongs to the
// data store, the callbacks to the screen that built the record, and every key is read live. The serial stands for
// the time the item was obtained.
#pragma once

#include "client/datastore/client_records.h"
#include "client/ui/reuse_cell_data.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class ItemCellInvenItem final : public IReuseCellData {
public:
    int32_t Index() const override { return m_Index; }
    void SetIndex(int32_t index) override { m_Index = index; }

    // 0 for an item that is no equipment.
    int32_t GetGrade() const override;
    int32_t GetLevel() const override { return itemInfo->EnchantLevel; }
    int32_t GetUse() const override { return itemInfo->EquippedPCID != 0 ? 1 : 0; }
    std::string GetName() const override;
    uint32_t GetFavor() const override { return 0; }
    int32_t GetHp() const override { return 0; }
    int32_t GetTargetType() const override { return itemInfo->ItemType; }
    float GetAtt() const override { return 0; }
    float GetDef() const override { return 0; }
    float GetApply() const override { return 0; }
    float GetEvade() const override { return 0; }
    float GetCri() const override { return 0; }
    float GetActivePoint() const override { return 0; }
    uint64_t GetGetTime() const override { return itemInfo->ItemSN; }
    uint64_t GetPCID() const override { return itemInfo->ItemSN; }

    int32_t m_Index = 0;
    Shared<ClientItemInfo> itemInfo;
    Callback<void(bool)> callbackSelect;  // the cell always passes true
    Callback<> callbackDoubleClick;       // multi-select screens only
    bool IsSelect = false;
    bool IsLockView = false;
};

}  // namespace corvane
