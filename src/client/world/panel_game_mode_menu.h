// The game mode menu: the main story on the world map, daily training, the side stories, the event stages and the
// endless war, with the player's training tickets, a notice dot per mode and each mode's lock.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class UIExtendButton;
struct Table_EventChapter;

class Panel_GameModeMenu : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_GameModeMenu>& b);
    static constexpr std::string_view kTemplate = "Panel_GameModeMenu";
    enum class NOTICETYPE : uint8_t { NOTICETYPE_DALIY, NOTICETYPE_SUBSTORY, NOTICETYPE_EVENT };

    std::vector<Ref<Object>> _goNotice;
    Ref<Label> _lblDayCount;
    Ref<Object> _goLblNotEvent;
    Ref<UIExtendButton> _btnEventDungeon;
    Ref<UIExtendButton> _btnStory;
    Ref<UIExtendButton> _btnDaily;
    Ref<UIExtendButton> _btnEW;
    Ref<Object> _goDailyLock;
    Ref<Object> _goEventEff;
    Records<Table_EventChapter> _listEventChapter;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnMainStroyMode();
    void OnBtnDayMode();
    void OnBtnExtroversionMode();
    void OnBtnEventMode();
    void OnBtnDailyLock();
    void OnBtnEndlessWar();
    void HandlePakcetServerTime(W2C_SERVER_TIME& reply);
    void HandlerPakcetEternityStageClearInfo(W2C_ETERNITY_STAGE_CLEAR_INFO& reply);

    void RefreshNotice();
    static bool IsEWStageOpen();
    void EnterWorldEW();
    static std::string GetNextStartEWMsg();

private:
    void ShowTickets();
};

}  // namespace corvane
