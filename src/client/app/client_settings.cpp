/*
 * Builds the client's settings in layers: each file is read over what the earlier ones gave, so
 * the user's file has the last word over the one beside the program.
 */
#include "client/app/client_settings.h"

#include <fmt/format.h>

#include "platform/base/json.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

std::string BundlesBeside(std::string_view gate) {
    return fmt::format("http://{}/bundles/", gate);
}

void ReadOver(ClientSettings& settings, const Path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return;
    // Into a copy, so that a file that fails halfway leaves nothing of itself.
    ClientSettings read = settings;
    try {
        ReadJson(ParseJson(*text), read);
        settings = std::move(read);
    } catch (const JsonError& error) {
        LogWarning("The settings in {} are passed over: {}", file.string(), error.what());
    }
}

}  // namespace

ClientSettings ClientSettings::Read() {
    ClientSettings settings;
    ReadOver(settings, ExecutableFolder() / kSettingsFileName);
    ReadOver(settings, UserConfigFolder() / "corvane" / kSettingsFileName);
    return settings;
}

void ClientSettings::PointAtGate(std::string gate) {
    if (Bundles == BundlesBeside(Gate)) Bundles = BundlesBeside(gate);
    Gate = std::move(gate);
}

Path ClientSettings::DataFolder() const {
    return Data.empty() ? UserDataFolder() / "corvane" : Path(Data);
}

}  // namespace corvane
