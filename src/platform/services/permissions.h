// The rights that the player grants the game at run time.
#pragma once

#include "platform/base/files.h"
#include "platform/engine/core/callback.h"

namespace corvane {

enum class Permission { SavePictures, ShowNotifications };

class Permissions {
public:
    virtual ~Permissions() = default;

    virtual bool IsGranted(Permission permission) const = 0;
    // Answers on the main thread in a later frame, whether the player was asked or not.
    virtual void Request(Permission permission, Callback<void(bool granted)> done) = 0;
};

// A desktop asks nobody: pictures may be saved where the pictures folder can be written, and reminders always show.
class DesktopPermissions final : public Permissions {
public:
    explicit DesktopPermissions(Path picturesFolder) : _picturesFolder(std::move(picturesFolder)) {}

    bool IsGranted(Permission permission) const override;
    void Request(Permission permission, Callback<void(bool granted)> done) override;

private:
    Path _picturesFolder;
};

}  // namespace corvane
