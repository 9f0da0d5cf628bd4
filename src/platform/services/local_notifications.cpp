/*
 * Holds reminders in memory by id and shows them once their time has come. Each living object
 * enters itself in a shared list, and a single frame hook calls ShowDue on the objects in it.
 */
#include "platform/services/local_notifications.h"

#include <vector>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

std::vector<DesktopNotifications*>& Running() {
    static std::vector<DesktopNotifications*> running;
    return running;
}

const FrameHook kShowDue(Phase::Animation, [] {
    // Walks a copy, because a listener that creates another such object would change the list
    // during the loop.
    for (DesktopNotifications* notifications : std::vector(Running())) notifications->ShowDue();
});

}  // namespace

DesktopNotifications::DesktopNotifications() {
    Running().push_back(this);
}

DesktopNotifications::~DesktopNotifications() {
    std::erase(Running(), this);
}

void DesktopNotifications::Schedule(int id, int secondsFromNow, std::string title, std::string text) {
    const DateTime due = Clock::Current().UtcNow() + TimeSpan::FromSeconds(secondsFromNow);
    _scheduled.insert_or_assign(id, Scheduled{due, {id, std::move(title), std::move(text)}});
}

void DesktopNotifications::ShowDue() {
    const DateTime now = Clock::Current().UtcNow();
    std::vector<LocalNotification> due;
    std::erase_if(_scheduled, [&](const auto& entry) {
        if (entry.second.due > now) return false;
        due.push_back(entry.second.notification);
        return true;
    });
    // Listeners are told only after the due entries have left the map, so one may schedule the
    // same id again and the new reminder stays.
    for (const LocalNotification& notification : due) {
        LogInfo("Reminder: {}", notification.Title);
        OnShown(notification);
    }
}

}  // namespace corvane
