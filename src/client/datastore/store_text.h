// Fills a localised text for the store's messages. A text that does not fit its arguments (a translation with a
// placeholder too many, a brace typed by hand) is shown as it stands, so that the reply being applied still goes in.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace corvane {

template <class... Args>
std::string FormatStoreText(std::string_view text, const Args&... args) {
    try {
        return Format(text, args...);
    } catch (const CheckedError& error) {
        LogWarning("A text does not fit its values: {}", error.what());
        return std::string(text);
    }
}

}  // namespace corvane
