// Expands a "foreach" element of a table source into the rows it stands for: the regular grids (costs by grade,
// experience by level, a day of attendance for every date) are written once as a rule.
//
//     {"foreach": {"Grade": [2, 3, 4, 5], "Level": {"from": 1, "to": 59}},
//      "where": "Level < 59 || Grade == 5",
//      "row": {"Key": "PCExp_{Grade}_{Level:00}", "Grade": "{Grade}", "Level": "{Level}", "NeedExp": "{100 * Level}"}}
//
// The loops run in the order written, the first outermost. A bound of a {"from", "to"} loop may be an expression
// over the builder's own variables, so that the dated grids move with the build: {"from": "build_year - 1",
// "to": "build_year + 19"}. A text in "row" is interpolated (expression.h); it goes into a number column as the number
// it reads as. Other values are copied.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_value.h"
#include "tools/tables/expression.h"

namespace corvane {

enum class ColumnKind { Number, Text, NumberList, TextList, Other };
using ColumnKindOf = std::function<ColumnKind(std::string_view column)>;

bool IsRowGenerator(const JsonValue& element);

// Each generated row as the JSON text of one object; `given` are the builder's variables, seen by the bounds, "where"
// and "row" alike. A fault is a checked error.
std::vector<std::string> GenerateRows(const JsonValue& generator, const ColumnKindOf& kindOf,
                                      const ExprVariables& given);

}  // namespace corvane
