// The game's page in the app store, where a player whose client is out of date gets the new one.
#pragma once

#include <string_view>

namespace corvane {

class StorePage {
public:
    virtual ~StorePage() = default;

    // The store's own app is there to take its link; otherwise the page opens in the browser.
    virtual bool IsStoreAppRunning() const = 0;
    // Opens an address of the settings. A failure is logged; the game quits either way.
    virtual void Open(std::string_view address) = 0;
};

// A desktop has no store app: the page opens in the user's browser through the desktop's opener. Only web addresses
// are handed on, and as one argument, never through a shell.
class DesktopStorePage final : public StorePage {
public:
    bool IsStoreAppRunning() const override { return false; }
    void Open(std::string_view address) override;
};

}  // namespace corvane
