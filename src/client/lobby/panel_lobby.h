// The lobby's main menu, over the character and the background: the player's name, level and experience, the
// buttons to every part of the game with their red dots, the background switch and the "see" button that clears the
// view for the character.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class ProgressBar;

class Panel_Lobby : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Lobby>& b);
    static constexpr std::string_view kTemplate = "Panel_Lobby";
    // Red-dot slots, each on the button that its query names.
    static constexpr size_t kNoticeSlots = 13;

    Ref<Object> _goWrapper;
    Ref<Object> _goBtnSee;
    Ref<Label> _lblUserName;
    Ref<Label> _lblUserLevel;
    Ref<ProgressBar> _sprExp;
    std::vector<Ref<Object>> _goNotice;
    Ref<Object> _goLobbyBgChange;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // A screen of the interface under the first root; those that the back key closes are pushed on its stack.
    void OnBtnOpen(const std::string& screen);
    void OnBtnOpenPushed(const std::string& screen);
    void OnBtnScene(const std::string& scene);
    void OnBtnSee();
    // The next owned background, back to the first after the last.
    void OnBtnLobbyBgChange();

    void RefreshReddot();

private:
    Ref<Object> OpenScreen(const std::string& screen);
    void ShowAccount();
};

// The place of the background that follows `current` among `owned` backgrounds.
int NextLobbyBackground(int current, size_t owned);

}  // namespace corvane
