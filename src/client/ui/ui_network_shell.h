// The network's boxes and wait overlay, shown with the game's own message box and overlay. The app shell derives its
// shell from this one for the rest (quitting, the title, the facts about the game) and installs it.
#pragma once

#include "client/net/network_shell.h"

namespace corvane {

class UiNetworkShell : public NetworkShell {
public:
    Ref<Object> ShowMessage(NetMessage message) override;
    void CloseMessage(const Ref<Object>& box) override;
    Ref<Object> ShowWaitOverlay(bool holdSequence) override;
    void HideWaitOverlay() override;
    void DestroyIndicators() override;
    void ReleaseSequence() override;

private:
    Ref<Object> _overlay;
};

}  // namespace corvane
