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
    // 0 for an item that is no equipment.
    int32_t GetGrade() const override;
    int32_t GetLevel() const override { return itemInfo->EnchantLevel; }
    int32_t GetUse() const override { return itemInfo->EquippedPCID != 0 ? 1 : 0; }
    std::string GetName() const override;
    int32_t GetTargetType() const override { return itemInfo->ItemType; }
    uint64_t GetGetTime() const override { return itemInfo->ItemSN; }
    uint64_t GetPCID() const override { return itemInfo->ItemSN; }

    Shared<ClientItemInfo> itemInfo;
    Callback<void(bool)> callbackSelect;  // the cell always passes true
    Callback<> callbackDoubleClick;       // multi-select screens only
    bool IsSelect = false;
    bool IsLockView = false;
};

}  // namespace corvane
