/*
 * Formats the collected share and finds the following book entry in one pass over the rows.
 */
#include "client/character/model/collection_book.h"

#include <fmt/format.h>

namespace corvane {

std::string BookShareText(size_t collected, size_t total) {
    const float share = total == 0 ? 0.0f : static_cast<float>(collected) / static_cast<float>(total) * 100.0f;
    return fmt::format("({}%)", static_cast<int>(share));
}

Shared<Table_CharCollection> NextBookEntry(const Records<Table_CharCollection>& ordered, int bodyType, int bookNumber) {
    Shared<Table_CharCollection> first;
    bool passed = false;
    for (const Shared<Table_CharCollection>& row : ordered) {
        if (row->Char_BodyType != bodyType) continue;
        if (!first) first = row;
        // Tested before the number is compared, so the matching row itself is passed over and the
        // next one of its body type is returned.
        if (passed) return row;
        if (row->Char_Number == bookNumber) passed = true;
    }
    return first;
}

}  // namespace corvane
