// The settings of a client that plays a road against a test's own local server: its data below the test's folder,
// the server's gate and bundles, and no store or community link, so that no road opens a browser on the machine that
// runs the tests.
#pragma once

#include <string>

#include "client/app/client_settings.h"
#include "platform/base/files.h"

namespace corvane {

inline ClientSettings RoadSettings(const Path& dataFolder, const std::string& gate) {
    ClientSettings settings = ClientSettings::Read();
    settings.Data = (dataFolder / "client").string();
    settings.Gate = gate;
    settings.Bundles = "http://" + gate + "/bundles/";
    settings.Services.StoreAppLink.clear();
    settings.Services.StoreWebLink.clear();
    settings.Services.CommunityWebLink.clear();
    return settings;
}

}  // namespace corvane
