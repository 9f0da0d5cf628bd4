// Messages that the game's servers push to every device subscribed to a topic.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/engine/core/callback.h"

namespace corvane {

struct PushMessage {
    std::string Topic;
    std::string Title;
    std::string Body;
};

class Push {
public:
    virtual ~Push() = default;

    virtual void Subscribe(std::string_view topic) = 0;
    virtual void Unsubscribe(std::string_view topic) = 0;
    virtual bool IsSubscribed(std::string_view topic) const = 0;

    // Called on the main thread for each message that arrives while the game runs, and for each new device token.
    Callback<void(const PushMessage&)> OnMessage;
    Callback<void(const std::string& token)> OnToken;
};

// A desktop has no push channel: subscriptions are kept, so that the game's switch behaves, and nothing arrives.
class DesktopPush final : public Push {
public:
    void Subscribe(std::string_view topic) override { _topics.emplace(topic); }
    void Unsubscribe(std::string_view topic) override;
    bool IsSubscribed(std::string_view topic) const override { return _topics.contains(topic); }

private:
    std::set<std::string, std::less<>> _topics;
};

}  // namespace corvane
