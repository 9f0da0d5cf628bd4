// The lobby's main menu, over the character and the background: the player's name, level, experience and master,
// the buttons to every part of the game with their red dots, the log-in calendar, the bought items' remaining time,
// the background switch, the costume-parts switch and the "see" button that clears the view for the character.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class Image;
class Panel;
class ProgressBar;
class Toggle;
class DataManager;

class Panel_Lobby : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Lobby>& b);
    static constexpr std::string_view kTemplate = "Panel_Lobby";
    // Red-dot slots, each on the button that its query names.
    static constexpr size_t kNoticeSlots = 13;
    static constexpr float kFadeInSeconds = 1.0f;

    Ref<Object> _goWrapper;
    Ref<Object> _goBtnSee;
    Ref<Label> _lblUserName;
    Ref<Label> _lblUserLevel;
    Ref<ProgressBar> _sprExp;
    std::vector<Ref<Object>> _goNotice;
    Ref<Panel> _panel;
    Ref<Image> _texProfile;
    Ref<Object> _goEventDungeon;
    Refs<Object> _goDurationSystem;
    Refs<Label> _lblDurationTime;
    Ref<Toggle> _toggleModelPartsView;
    Ref<Object> _goLobbyBgChange;
    Ref<Object> _goLobbySkinBgMsg;
    Ref<Object> _goAccountBind;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // A screen of the interface under the first root; those that the back key closes are pushed on its stack.
    void OnBtnOpen(const std::string& screen);
    void OnBtnOpenPushed(const std::string& screen);
    // The shortcuts to the crew, equipment and materials warehouses.
    void OnBtnDirectLinkPc() { OnBtnOpenPushed("Panel_PcWarehouse"); }
    void OnBtnDirectLinkEquip() { OnBtnOpenPushed("Panel_ItemInventory"); }
    void OnBtnDirectLinkMat() { OnBtnOpenPushed("Panel_MaterialWarehouse"); }
    void OnBtnScene(const std::string& scene);
    // The workshop and the sortie, which also end the tutorial's steps that point at them.
    void OnBtnWorkShop();
    void OnBtnWorld();
    // The ranking has no screen: the button only says the function is not available.
    void OnBtnRanking() { NoFunc(); }
    void OnBtnRecovery();
    void OnBtnMy();
    void OnBtnFriend();
    void OnBtnExShop();
    void OnBtnAttendanceList();
    void OnBtnSee();
    // The next owned background, back to the first after the last.
    void OnBtnLobbyBgChange();
    void OnBtnModelPartsView();
    void OnBtnAccountBind();

    void RefreshReddot();
    void RefreshDuration();

private:
    Ref<Object> OpenScreen(const std::string& screen);
    void ShowAccount();
    // The row of tool icons, without the ones that cannot serve now, closed up.
    void ShowToolIcons();
    void ShowMasterPortrait();
    void ShowMenu(bool shown);
    void PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply);
    void PacketHandlerFriendList(W2C_FRIEND_LIST& reply);
    void PacketHandlerAttendanceList(W2C_ATTENDANCE_LIST& reply);

    Ref<Object> _panel_Resources;
    float _fadeIn = 0;
};

// The place of the background that follows `current` among `owned` backgrounds.
int NextLobbyBackground(int current, size_t owned);
// The name on the pilot's plate: a guest who has not chosen one yet is shown as such.
std::string PilotName(const DataManager& store);

}  // namespace corvane
