/*
 * Notes whether both attribution settings are filled in, and keeps the latest event as text, such
 * as "purchase quantity=3".
 */
#include "platform/services/attribution.h"

#include "platform/base/log.h"

namespace corvane {

void DesktopAttribution::Start(const ServiceSettings& settings) {
    _started = !settings.AttributionDeveloperKey.empty() && !settings.AttributionAppId.empty();
    if (!_started) LogWarning("Install attribution is not started: its developer key or application id is not set");
}

void DesktopAttribution::TrackEvent(std::string_view name, std::string_view key, std::string_view value) {
    // Kept whether or not Start succeeded, and replaces the event before.
    _lastEvent = std::string(name) + " " + std::string(key) + "=" + std::string(value);
}

}  // namespace corvane
