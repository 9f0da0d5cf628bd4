// The costume parts of a character model, switched on and off together: a coat, a prop or a backdrop of its own. The
// player's choice is kept per character and model; without one the model's own default holds.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"

namespace corvane {

struct ClientPcInfo;

// Normal parts belong to the character only; the two others bring a background of their own, and with the second
// the lobby looks at it through the flat camera.
NAMED_ENUM(ActorPartsType, uint8_t, Normal, BgType_ManualCam, BgType_Auto2DCam);

class ActorPartsView : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<ActorPartsView>& b);

    bool isDefaultOn = true;
    ActorPartsType partsType = ActorPartsType::Normal;
    Refs<Object> _listParts;

    // The preference key of the choice: the character's key, "_" and the model's name; the stored text is kShown or
    // kHidden. Common::IsModelPartsView reads it.
    static std::string SaveKey(const ClientPcInfo& pc, std::string_view modelName);
    static constexpr std::string_view kShown = "True";
    static constexpr std::string_view kHidden = "False";

    void SetPcInfo(Shared<ClientPcInfo> pcInfo, std::string modelName);
    void SetPartsView(bool isActive);
    bool IsPartsActive() const;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine CoSetPartsView(bool isActive);

    Shared<ClientPcInfo> _pcInfo;
    std::string _saveKey;
    std::string _modelName;
};

}  // namespace corvane
