/*
 * Drops a topic from the kept subscriptions; an unknown one changes nothing.
 */
#include "platform/services/push.h"

namespace corvane {

void DesktopPush::Unsubscribe(std::string_view topic) {
    if (const auto found = _topics.find(topic); found != _topics.end()) _topics.erase(found);
}

}  // namespace corvane
