// The lobby: the home scene that the title opens after login and that every other scene returns to. It shows one
// of the player's characters large before the chosen background, with its touch zones and balloon, and plays the
// background's music.
#pragma once

#include <string>

#include "client/app/scene_base.h"

namespace corvane {

class LobbyActor;
struct ClientPcInfo;
struct Table_CharSkin;
struct Table_LobbyBG;

class Scene_Lobby : public SceneBase {
public:
    static void Describe(Binder<Scene_Lobby>& b);

    // Set in the scene: the parents of the character and of the background.
    Ref<Object> _modelObj;
    Ref<Object> _go2dLobbyBgParent;

    void Start() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    const Ref<Object>& MasterModel() const { return _goMasterModel; }
    const Ref<LobbyActor>& Actor() const { return _lobbyActor; }
    const Ref<Object>& Background() const { return _go2dLobbyBg; }
    const Ref<Object>& Menu() const { return _goPanelLobby; }

private:
    // The master character and its current skin; the skin's damaged model when the option asks for it.
    void ChooseLobbyCharacter();
    void LoadMasterModel();
    void AttachTouchZones();
    void SetLobbyBg();
    Shared<Table_LobbyBG> CurrentBackground() const;
    // The main menu, once per visit.
    void LoadLobbyUI();
    Routine CoLobbyBgType();

    Ref<Object> _goPanelLobby;
    Ref<Object> _go2dLobbyBg;
    Ref<Object> _goMasterModel;
    Ref<LobbyActor> _lobbyActor;
    Ref<Object> _goBalloon;
    Shared<ClientPcInfo> _lobbyPcInfo;
    Shared<Table_CharSkin> _lobbySkin;
    std::string _modelName;
};

}  // namespace corvane
