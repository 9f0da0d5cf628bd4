// What disassembling units or pieces of equipment gives back. The selection goes to the world server in batches, and
// the research bonus is applied to each batch's sum and truncated, so the figures are reckoned batch by batch: the
// disassembly tab previews with these and the world server grants them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

struct Table_Disassemble;

// One entry of a selection: its grade's row, and whether it is an enchant-exclusive unit or item.
struct DisassemblyEntry {
    const Table_Disassemble* row = nullptr;
    bool exclusive = false;
};

struct DisassemblyYield {
    std::array<int32_t, 3> resources{};  // metal, nutrient, power
    std::array<int32_t, 3> modules{};    // normal, advanced, special

    DisassemblyYield& operator+=(const DisassemblyYield& other);
    bool operator==(const DisassemblyYield&) const = default;
};

namespace Disassembly {

// The module a reward key counts as (0 normal, 1 advanced, 2 special), or none.
std::optional<int> ModuleIndex(std::string_view itemKey);
// One request's yield. An enchant-exclusive entry gives one of each resource, no modules and no bonus; `bonus` is
// the finished yield research's share.
DisassemblyYield Batch(std::span<const DisassemblyEntry> batch, float bonus);
// The whole selection's yield, sent in batches of `batchSize`.
DisassemblyYield Selection(std::span<const DisassemblyEntry> selection, size_t batchSize, float bonus);

}  // namespace Disassembly
}  // namespace corvane
