// Where the client finds its servers and keeps its files, and the keys of the outside services.
#pragma once

#include <string>

#include "platform/base/fields.h"
#include "platform/base/files.h"
#include "platform/services/service_settings.h"

namespace corvane {

struct ClientSettings {
    // HOST:PORT of the gate server.
    std::string Gate;
    // Base address of the bundle server.
    std::string Bundles;
    // The player's own files; empty for the XDG data folder.
    std::string Data;
    ServiceSettings Services;
    FIELDS(Gate, Bundles, Data, Services)

    // The defaults beside the program, then whatever the user's settings file (XDG config folder) sets. A file that
    // cannot be read or understood is passed over with a warning.
    static ClientSettings Read();
    Path DataFolder() const;
    // Another gate server; bundles that came from beside the old gate come from beside the new one.
    void PointAtGate(std::string gate);
};

// "corvane.settings.json" beside the program holds the defaults; the user's file has the same name and form.
inline constexpr std::string_view kSettingsFileName = "corvane.settings.json";

}  // namespace corvane
