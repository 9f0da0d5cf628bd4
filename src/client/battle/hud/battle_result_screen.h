// What the four stage result screens share: the escape button that leaves the battle, the logout that it sends and
// the server's answer, a watch that leaves all the same when no answer comes, the account level-up box, and the way
// back to the scene the battle was entered from. Each screen says where it goes (LeaveBattle).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/app/event_messages.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Image;
class Label;
struct GiveRewardInfo;
struct S2C_BATTLE_LOGOUT;

class BattleResultScreen : public Panel_Base {
public:
    // How long the screen waits for the server to confirm the logout before it leaves anyway.
    static constexpr float kLogoutAnswerSeconds = 10;

    // Set in the template; the escape button starts disabled.
    Ref<Button> _btnEscape;
    Ref<Animator> _animator;

    Ref<Panel_MessageBox> _msgBox;
    Shared<CVEventSystem::Msg::AccountLevelUp> _accountLevelUp;

    void OnCreate() override;
    void OnDestroy() override;

    // After the end-of-wave story, the level-up box or the escape button; the repeat option leaves at once.
    virtual void ShowBtnEscape();
    virtual void OnBtnEscape();
    void HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT& packet);

protected:
    // Shows the screen and offers the way out once its opening animation has played.
    void OpenAfterTheAnimation();
    void ListenForLogout();
    // Marks the logout, stops the connection check, sends it and starts the watch.
    void SendLogout();
    // What the answer to the logout does, once.
    virtual void LeaveBattle() = 0;
    // The box's buttons no longer act and the escape button is off.
    void SilenceTheWayOut();

private:
    Routine WatchTheLogout();
    bool _left = false;
};

namespace BattleExit {

// The scene the battle was entered from, off the history: none or the title lead to the lobby, and so does the
// lodging when `lodgingToLobby`.
std::string TakeReturnScene(bool lodgingToLobby);
// Through the stage's end story when it has one and stories are played, else through the battle-exit screen.
void GoTo(const std::string& scene, const std::string& endCutscene);
// Shows a sprite slot by name; a name that no atlas has shows nothing rather than a blank plate.
void ShowSprite(const Ref<Image>& slot, std::string_view sprite);
// The item rewards in `slots` (with their counts in `counts` when given) and the cash in the slot after them; the
// slots' area's "lblNoItems" shows only when neither came.
void ShowItemRewards(const GiveRewardInfo& reward, const std::vector<Ref<Image>>& slots,
                     const std::vector<Ref<Label>>& counts);
// The text of the account level-up box.
std::string AccountLevelUpText(int level);

}  // namespace BattleExit

}  // namespace corvane
