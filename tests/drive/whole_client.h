// The whole client as a journey plays it, headless, and the clock for a local server that runs beside it, so that a
// test can play a journey against a server that it holds and looks into.
#pragma once

#include "client/app/client_host.h"
#include "drive/driver.h"
#include "platform/base/clock.h"
#include "server/battle/battle_service.h"

namespace corvane::drive {

// Whatever clock the driver has installed, read at each call: the server may start before the driver does.
class JourneyClock final : public Clock {
public:
    DateTime UtcNow() const override { return Clock::Current().UtcNow(); }
    TimeSpan Monotonic() const override { return Clock::Current().Monotonic(); }
    TimeSpan UtcOffset(DateTime at) const override { return Clock::Current().UtcOffset(at); }
};

class WholeClient final : public Subject {
public:
    // With the battle server that the test runs, game time also stands still while that server is at work on what
    // the client sent, however long it takes.
    explicit WholeClient(ClientSettings settings, const BattleService* battles = nullptr)
        : _host(std::move(settings), Display::Headless), _battles(battles) {}
    void Step(float seconds) override { _host.Step(seconds); }
    void Restart() override { _host.Restart(); }
    bool IsAwaitingReply() const override { return _host.IsAwaitingReply() || (_battles && _battles->IsAnswering()); }
    std::string AwaitedReply() const override {
        return _host.AwaitedReply() + (_battles && _battles->IsAnswering() ? "; the battle server is at work" : "");
    }

private:
    ClientHost _host;
    const BattleService* _battles;
};

}  // namespace corvane::drive
