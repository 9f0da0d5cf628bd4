/*
 * Reads a table cell in two steps: one that is blank once trimmed gives 0 without a log entry,
 * while unparsable text gives 0 and logs an error.
 */
#include "client/rules/model/table_numbers.h"

#include <optional>

#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace corvane {

float TableReal(std::string_view text) {
    if (Trim(text).empty()) return 0.0f;
    const std::optional<float> number = TryParse<float>(text);
    if (number) return *number;
    LogError("the table text '{}' is no number; it counts as 0", text);
    return 0.0f;
}

}  // namespace corvane
