// The services that the road from the title to the game needs and that outlive every scene: the account store with
// the host through which it reaches the app, the network's boxes and overlays, and the shell's hooks into the
// screens and the store. The title scene makes them when it starts; returning to the title makes the store anew.
#pragma once

#include <string>

#include "platform/base/shared.h"

namespace corvane {

class DataManager;
struct Table_Tutorial;

class TitleServices {
public:
    // Installs the network shell and the hooks once, and makes a new store: every visit to the title signs in anew.
    static void StartVisit();
    // The store of the current visit, which the first use makes when no title has yet.
    static DataManager& Store();
    // Forgets the store, so that the next title starts a new one.
    static void DropStore();
    // This device's own id, which names its guest account; it outlives a reset of the preferences.
    static std::string DeviceId();
    // The tutorial's current row, as the login left it; none once the tutorial is over.
    static Shared<Table_Tutorial> CurrentTutorialRow();
};

}  // namespace corvane
