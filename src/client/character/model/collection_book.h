// The collection book's figures, shared by its screens: a troop's progress and claim, the collected share, and the
// way through the book by number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "client/tables/model/collection_rows.h"
#include "platform/base/shared.h"

namespace corvane {

struct TroopProgress {
    std::vector<bool> frames;  // the slot is part of the troop
    std::vector<bool> marks;   // the slot is filled by a collected member
    bool claim = false;        // the reward may be claimed
    bool received = false;     // the reward has been taken
};

// `collected` holds, for each member in display order, whether the account has collected it. Collected members fill
// the slots in order; the claim shows when the count reaches `required`, which only happens while `required` is at
// most the number of slots, and never for a troop already rewarded.
inline TroopProgress TroopProgressOf(const std::vector<bool>& collected, int required, size_t slots, bool rewarded) {
    TroopProgress progress;
    progress.frames.assign(slots, false);
    progress.marks.assign(slots, false);
    for (size_t i = 0; i < slots; ++i) progress.frames[i] = static_cast<int>(i) < required;
    size_t filled = 0;
    for (const bool member : collected) {
        if (!member) continue;
        if (filled < slots && progress.frames[filled]) {
            progress.marks[filled] = true;
            if (required == static_cast<int>(filled) + 1) progress.claim = true;
        }
        ++filled;
    }
    if (rewarded) {
        progress.claim = false;
        progress.received = true;
    }
    return progress;
}

// "(66%)": the collected share of the whole collection, truncated; an empty collection has collected none of it.
std::string BookShareText(size_t collected, size_t total);

// The next entry of the same body type after the one with that book number, in the given order; the first of the body
// type when there is none after it (or the number is not found); none when the collection has no row of that type.
Shared<Table_CharCollection> NextBookEntry(const Records<Table_CharCollection>& ordered, int bodyType, int bookNumber);

}  // namespace corvane
