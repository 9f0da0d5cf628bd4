// The notice ticker: a band across the screen where the chat server's notices scroll from right to left, one after
// the other. One per scene; the queue of waiting notices is the data store's, so it outlives the scene.
#pragma once

#include <optional>

#include "client/app/singleton.h"
#include "client/datastore/data_manager.h"

namespace corvane {

class Label;
struct CH2C_INSTANT_NOTICE;
struct CH2C_SYSTEM_NOTICE;

class Panel_GameNotice : public MonoSingleton<Panel_GameNotice> {
public:
    static void Describe(Binder<Panel_GameNotice>& b);

    Ref<Label> _lblNotice;
    Ref<Object> _goWrapper;
    float ScrollSpeed = 30;
    // How far the text's end must have passed the band's left edge before the next notice starts.
    float WGap = 5;
    bool IsActive = true;

    const std::optional<GameNotice>& Current() const { return _currentNotice; }
    void ChangeText(const std::string& text);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandlePakcetSystemNotice(const CH2C_SYSTEM_NOTICE& packet);
    void HandlePakcetInstantNotice(const CH2C_INSTANT_NOTICE& packet);
    void SetNoticeStart();
    void ResetPosition();

    std::optional<GameNotice> _currentNotice;
    float fWidth = 0;
    Vec3 OriPos{0};
    float fTime = 0;
};

}  // namespace corvane
