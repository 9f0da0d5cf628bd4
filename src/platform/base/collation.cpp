/*
 * Compares UTF-8 names with one ICU collator that is opened on first use and then kept for the
 * whole process.
 */
#include "platform/base/collation.h"

#include <unicode/ucol.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

icu::LocalUCollatorPointer OpenCollator() {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUCollatorPointer collator(ucol_open("ko_KR", &status));
    // ICU's warnings, such as a fallback to another locale's rules, count as success here; only
    // real errors throw.
    Require(U_SUCCESS(status), "No collation rules: {}", u_errorName(status));
    return collator;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
    static const icu::LocalUCollatorPointer collator = OpenCollator();
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(collator.getAlias(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
}

}  // namespace corvane
