#include "platform/services/attribution.h"

#include "platform/base/log.h"

namespace corvane {

void DesktopAttribution::Start(const ServiceSettings& settings) {
    _started = !settings.AttributionDeveloperKey.empty() && !settings.AttributionAppId.empty();
    if (!_started) LogWarning("Install attribution is not started: its developer key or application id is not set");
}

}  // namespace corvane
