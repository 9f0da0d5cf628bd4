/*
 * Answers questions about single cells, keys and tuning values for the table checks, and leaves
 * the reporting to the callers.
 */
#include "tools/tables/check_helpers.h"

#include <algorithm>
#include <cctype>

#include "client/tables/model/general_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace corvane {

bool IsDecimalInteger(std::string_view text) {
    // Only the form is tested, not the size: "-5" passes, a bare "-" becomes empty and fails, and
    // a leading 0 is allowed only as the sole digit.
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    return std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsFormatText(std::string_view text) {
    try {
        // A trial run with an empty argument; the result is dropped, as only a CheckedError
        // matters.
        Format(text, "");
        return true;
    } catch (const CheckedError&) {
        return false;
    }
}

std::optional<int> GlobalValue(const CvTableManager& tables, GLOBAL_VALUE_TYPE type) {
    const Records<Table_GlobalValue> rows =
        tables._Table_GlobalValue.Where([&](const Table_GlobalValue& row) { return row.Type == type; });
    // With two rows of one type neither is preferred: the caller gets nothing, just as with no
    // row.
    if (rows.size() != 1) return std::nullopt;
    return TruncateToInt(rows.front()->Value);
}

bool IsItem(const CvTableManager& tables, std::string_view key) {
    return tables._Table_ItemEquip.Contains(key) || tables._Table_ItemConsumable.Contains(key) ||
           tables._Table_ItemMaterial.Contains(key);
}

}  // namespace corvane
