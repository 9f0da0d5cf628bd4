// One character template linked to a character as a core, with the grade it was linked at.
#pragma once

#include <cstdint>

#include "client/tables/model/character_rows.h"
#include "platform/base/shared.h"

namespace corvane {

struct EquippedPCCore {
    EquippedPCCore(Shared<Table_PC> data, int32_t grade) : Data(std::move(data)), Grade(grade) {}

    Shared<Table_PC> Data;
    int32_t Grade = 0;
};

}  // namespace corvane
