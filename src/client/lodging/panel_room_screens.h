// The screens of the archives and the warehouse, open while the camera is zoomed onto their room. Each holds the
// camera still while it is open and, when it closes, gives it back with the pan and zoom that the player had. The
// archives lead to the character stories, the character book and the story replay; the warehouse to the character,
// equipment and material warehouses.
#pragma once

#include <string_view>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"

namespace corvane {

class PanAndZoom;

class Panel_RoomZoom : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_RoomZoom>& b);

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Where the pan target stood and how far the camera saw before the room's zoom.
    void SetWorldPos(const Ref<Object>& panTarget, float halfHeight);
    Vec3 OldPanTarget() const { return _oldPanTarget; }
    float OldCamSize() const { return _oldCamSize; }

protected:
    // A screen of "mainui" on the first root; those that do not register as popups themselves are registered here.
    void OpenScreen(std::string_view name, bool registerPopup);

private:
    Vec3 _oldPanTarget{0};
    float _oldCamSize = 0;
    Ref<PanAndZoom> _panAndZoom;
    bool _closed = false;
};

class Panel_RoomArchives : public Panel_RoomZoom {
public:
    static constexpr std::string_view kTemplate = "Panel_RoomArchives";
    static void Describe(Binder<Panel_RoomArchives>& b);

    void OnBtnViewStory() { OpenScreen("Panel_EachStory", true); }
    void OnBtnCharacterBook() { OpenScreen("Panel_CharacterBook", true); }
    void OnBtnHistory() { OpenScreen("Panel_LastStory", false); }
    void OnBtnGetConfirm() { NoFunc(); }
};

class Panel_RoomWarehouse : public Panel_RoomZoom {
public:
    static constexpr std::string_view kTemplate = "Panel_RoomWarehouse";
    static void Describe(Binder<Panel_RoomWarehouse>& b);

    void OnBtnPc() { OpenScreen("Panel_PcWarehouse", false); }
    void OnBtnEquip() { OpenScreen("Panel_ItemInventory", false); }
    void OnBtnMatrial() { OpenScreen("Panel_MaterialWarehouse", false); }
};

}  // namespace corvane
