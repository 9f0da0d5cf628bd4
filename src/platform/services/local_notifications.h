// Reminders that the device shows at a set time, such as when a repair or an exploration ends.
#pragma once

#include <map>
#include <string>

#include "platform/base/date_time.h"
#include "platform/engine/core/callback.h"

namespace corvane {

struct LocalNotification {
    int Id = 0;
    std::string Title;
    std::string Text;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Replaces one with the same id.
    virtual void Schedule(int id, int secondsFromNow, std::string title, std::string text) = 0;
    // Does nothing for an id that is not scheduled.
    virtual void Cancel(int id) = 0;
    virtual bool IsScheduled(int id) const = 0;
};

// Shows each reminder while the game runs, when it falls due on the process's clock: `OnShown` hears it, and the log
// has its title. Reminders do not outlive the process.
class DesktopNotifications final : public LocalNotifications {
public:
    DesktopNotifications();
    ~DesktopNotifications() override;

    void Schedule(int id, int secondsFromNow, std::string title, std::string text) override;
    void Cancel(int id) override { _scheduled.erase(id); }
    bool IsScheduled(int id) const override { return _scheduled.contains(id); }

    // Shows those that are due; each frame does this.
    void ShowDue();

    Callback<void(const LocalNotification&)> OnShown;

private:
    struct Scheduled {
        DateTime due;
        LocalNotification notification;
    };
    std::map<int, Scheduled> _scheduled;
};

}  // namespace corvane
