// Tells the attribution service where an install came from and which token the device's pushes use.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/service_settings.h"

namespace corvane {

class Attribution {
public:
    virtual ~Attribution() = default;

    // With the developer key, the application id and the name of the object that hears its answers.
    virtual void Start(const ServiceSettings& settings) = 0;
    virtual bool IsStarted() const = 0;
    // For uninstall tracking.
    virtual void SetPushToken(std::string_view token) = 0;
    // An in-app event with one value, such as a purchase and its quantity.
    virtual void TrackEvent(std::string_view name, std::string_view key, std::string_view value) = 0;
};

// A desktop install comes from no store, so there is nothing to attribute: it checks that the settings are complete,
// as a phone would need them, and keeps the push token.
class DesktopAttribution final : public Attribution {
public:
    void Start(const ServiceSettings& settings) override;
    bool IsStarted() const override { return _started; }
    void SetPushToken(std::string_view token) override { _pushToken = token; }
    const std::string& PushToken() const { return _pushToken; }
    // The event is kept, not sent: the last one, as "name key=value".
    void TrackEvent(std::string_view name, std::string_view key, std::string_view value) override;
    const std::string& LastEvent() const { return _lastEvent; }

private:
    bool _started = false;
    std::string _pushToken;
    std::string _lastEvent;
};

}  // namespace corvane
