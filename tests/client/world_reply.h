// A world-server reply made from its JSON text as the network reads one, and played to its listeners as though the
// server had sent it.
#pragma once

#include <string_view>

#include "client/app/event_manager.h"
#include "platform/base/shared.h"

namespace corvane {

template <class Wrapper>
Shared<Wrapper> ReadWorldReply(std::string_view json) {
    Shared<Wrapper> wrapper = MakeShared<Wrapper>();
    int32_t error = 0;
    int32_t sequence = 0;
    wrapper->Read(json, error, sequence);
    return wrapper;
}

template <class Wrapper>
Shared<Wrapper> PlayWorldReply(std::string_view json) {
    Shared<Wrapper> wrapper = ReadWorldReply<Wrapper>(json);
    EventManager::TriggerWebEvent(Wrapper::kId, wrapper);
    return wrapper;
}

}  // namespace corvane
