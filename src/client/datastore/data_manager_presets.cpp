// Lobby presets and backgrounds, and the random draws of each lobby visit.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/webapi/replies.h"
#include "platform/base/random.h"

namespace corvane {

void DataManager::HandlePakcetFreesetList(const W2C_FREESET_LIST& reply) {
    _FreeSetList = reply.result->FreeSetList;
}

void DataManager::HandlePakcetPresetUpdate(const W2C_PRESET_UPDATE& reply) {
    const Shared<corvane::PresetInfo>& incoming = reply.result->PresetInfo;
    if (!incoming) return;
    // The held preset is changed in place, so a random pick that points at the same object shows
    // the new values at once.
    if (const Shared<corvane::PresetInfo> held = GetPresetInfo(incoming->PresetIndex)) {
        held->PCID = incoming->PCID;
        held->BGKeyString = incoming->BGKeyString;
        held->PresetName = incoming->PresetName;
        return;
    }
    _presetInfo.push_back(incoming);
}

void DataManager::HandlePakcetPresetChange(const W2C_PRESET_CHANGE& reply) {
    _currentPresetIndex = reply.result->PresetIndex;
}

// Blanks the preset but keeps its entry and index, so a later update finds it again. If it was the
// random pick, its PCID of 0 makes PresetShown draw another.
void DataManager::HandlePakcetPresetInitialize(const W2C_PRESET_INITIALIZE& reply) {
    const Shared<corvane::PresetInfo> held = GetPresetInfo(reply.result->PresetIndex);
    if (!held) return;
    held->PCID = 0;
    held->BGKeyString.clear();
    held->PresetName.clear();
}

void DataManager::HandlePakcetPresetCancel(const W2C_PRESET_CANCEL& reply) {
    _currentPresetIndex = reply.result->PresetIndex;
}

Shared<corvane::PresetInfo> DataManager::GetPresetInfo(int32_t idx) const {
    return FirstWhere(_presetInfo, [&](const auto& preset) { return preset->PresetIndex == idx; });
}

// With the current index at 0 the pick is cleared and nothing is drawn. Otherwise only presets
// with a nonzero PCID take part, and null is stored when there are none.
void DataManager::SetPresetRandom() {
    if (_currentPresetIndex == 0) {
        _host.RandomPresetInfo() = nullptr;
        return;
    }
    Records<corvane::PresetInfo> candidates;
    for (const Shared<corvane::PresetInfo>& preset : _presetInfo) {
        if (preset->PCID != 0) candidates.push_back(preset);
    }
    // Another preset than last time, when there is one.
    if (candidates.size() > 1) std::erase(candidates, _host.RandomPresetInfo());
    // With A, B and C eligible and B drawn last, the draw is between A and C. With B alone it
    // stays a candidate, so the result is B again and not null.
    _host.RandomPresetInfo() =
        candidates.empty() ? nullptr : candidates[Random::Global().Range(0, static_cast<int>(candidates.size()))];
}

Shared<corvane::PresetInfo> DataManager::PresetShown() {
    if (!_host.PresetRandom()) return GetPresetInfo(_currentPresetIndex);
    // The pick is kept between calls and drawn again only when it is missing or has been blanked,
    // which is why this method cannot be const.
    if (!_host.RandomPresetInfo() || _host.RandomPresetInfo()->PCID == 0) SetPresetRandom();
    return _host.RandomPresetInfo();
}

Shared<ClientPcInfo> DataManager::GetPcPresetCurrent() {
    if (_currentPresetIndex == 0) return GetMater();
    const Shared<corvane::PresetInfo> preset = PresetShown();
    const Shared<ClientPcInfo> pc = preset ? GetMyPCClient(preset->PCID) : nullptr;
    return pc ? pc : GetMater();
}

// Works on positions in _haveBgList. With three backgrounds and position 1 current, it draws from
// 0 and 2. An empty list also gives 0, so the index alone does not prove that a background exists.
void DataManager::SetLobbyBgRandom() {
    std::vector<int32_t> candidates;
    for (int32_t position = 0; position < static_cast<int32_t>(_haveBgList.size()); ++position) {
        candidates.push_back(position);
    }
    if (candidates.size() > 1) std::erase(candidates, _host.CurrentLobbyBgIndex());
    _host.CurrentLobbyBgIndex() =
        candidates.empty() ? 0 : candidates[Random::Global().Range(0, static_cast<int>(candidates.size()))];
}

LobbyBgChoice DataManager::GetLobbyBgChoice(int masterViewType, int lobbyBgType) {
    const std::weak_ptr<DataManager> weak = weak_from_this();
    return LobbyBgChoice{
        .MasterViewType = masterViewType,
        .LobbyBgType = lobbyBgType,
        .CurrentLobbyBgIndex = _host.CurrentLobbyBgIndex(),
        .CurrentPresetIndex = _currentPresetIndex,
        .OwnedBackgrounds = _haveBgList,
        .PresetBackground = [weak]() -> std::optional<std::string> {
            // The weak pointer keeps a stored choice from prolonging the store's life, and the
            // lock holds the store for the length of the call. The preset is looked up when the
            // callback runs, not when the choice is built, so it can differ from the one shown
            // earlier.
            const std::shared_ptr<DataManager> store = weak.lock();
            if (!store) return std::nullopt;
            const Shared<corvane::PresetInfo> preset = store->PresetShown();
            return preset ? std::optional(preset->BGKeyString) : std::nullopt;
        },
    };
}

}  // namespace corvane
