/*
 * Adds up the table rows of a selection into whole-number yields. Selection cuts the list into
 * consecutive batches, Batch sums and truncates one of them, and the results are added, so the
 * split itself can change the outcome.
 */
#include "client/workbench/model/disassembly.h"

#include <algorithm>
#include <cmath>

#include "client/tables/model/rows.h"

namespace corvane {

DisassemblyYield& DisassemblyYield::operator+=(const DisassemblyYield& other) {
    for (size_t i = 0; i < 3; ++i) {
        resources[i] += other.resources[i];
        modules[i] += other.modules[i];
    }
    return *this;
}

namespace Disassembly {

std::optional<int> ModuleIndex(std::string_view itemKey) {
    if (itemKey == "Normal_Module") return 0;
    if (itemKey == "Advanced_Module") return 1;
    if (itemKey == "Special_Module") return 2;
    return std::nullopt;
}

DisassemblyYield Batch(std::span<const DisassemblyEntry> batch, float bonus) {
    DisassemblyYield yield;
    std::array<int32_t, 3> plain{};
    int32_t exclusive = 0;
    for (const DisassemblyEntry& entry : batch) {
        if (entry.exclusive) {
            ++exclusive;
            continue;
        }
        // A grade without a row gives nothing.
        if (!entry.row) continue;
        const Table_Disassemble& row = *entry.row;
        plain[0] += row.MetalObtain;
        plain[1] += row.NutrientObtain;
        plain[2] += row.PowerObtain;
        // The two lists pair by index, and what the longer one has beyond the shorter is ignored.
        const size_t lines = std::min(row.GiveItemKeyString.size(), row.GiveItemCount.size());
        for (size_t i = 0; i < lines; ++i) {
            if (const auto module = ModuleIndex(row.GiveItemKeyString[i]))
                yield.modules[*module] += row.GiveItemCount[i];
        }
    }
    const float factor = 1.0f + bonus;
    for (size_t i = 0; i < 3; ++i) {
        // The bonus multiplies the sum, not each entry: two entries of 15 metal at 0.25 give
        // trunc(37.5) = 37, where truncating each would give 18 + 18 = 36. Exclusive entries are
        // added afterwards, outside the bonus.
        yield.resources[i] = static_cast<int32_t>(std::trunc(factor * static_cast<float>(plain[i]))) + exclusive;
    }
    return yield;
}

DisassemblyYield Selection(std::span<const DisassemblyEntry> selection, size_t batchSize, float bonus) {
    DisassemblyYield total;
    // `batchSize` must be above zero for `start` to advance; 25 entries in tens make batches of
    // 10, 10 and 5.
    for (size_t start = 0; start < selection.size(); start += batchSize) {
        total += Batch(selection.subspan(start, std::min(batchSize, selection.size() - start)), bonus);
    }
    return total;
}

}  // namespace Disassembly
}  // namespace corvane
