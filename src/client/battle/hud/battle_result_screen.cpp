/*
 * Runs the way out of a finished battle, from the result screen's opening to the change of scene.
 * Once the opening animation and any cutscene are over, the player gets a level-up box or the
 * escape button, and either one sends the logout. The server's answer and a timed watch end in the
 * same handler, where a flag lets LeaveBattle run once. The BattleExit functions are free of that
 * state: they pick the scene to return to, start the change and fill the reward slots.
 */
#include "client/battle/hud/battle_result_screen.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/battle/flow/battle_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/network.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_message_box.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

namespace {

constexpr std::string_view kShowEscapeCall = "ShowBtnEscape";
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
constexpr std::string_view kLobbyScene = "Scene_Lobby";

}  // namespace

void BattleResultScreen::OnCreate() {
    if (_btnEscape) _btnEscape->SetInteractable(false);
}

void BattleResultScreen::OnDestroy() {
    // Comes off the event list before the base tears the panel down, so that no packet reaches a
    // destroyed screen.
    EventManager::StopListening(this);
    Panel_Base::OnDestroy();
}

void BattleResultScreen::OpenAfterTheAnimation() {
    Show(true, false, false);
    // Without an animator the delay is 0 and the way out need not wait for an animation.
    const float opening = _animator ? _animator->Length() : 0;
    CallAfter(kShowEscapeCall, opening, [this] { ShowBtnEscape(); });
    // Listening begins with the opening, not with the button, so a logout packet that arrives
    // during the animation is handled too.
    ListenForLogout();
}

void BattleResultScreen::ListenForLogout() {
    EventManager::BattleStartListening(this, &BattleResultScreen::HandlerPacketBattleLogOut);
}

void BattleResultScreen::ShowBtnEscape() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const int wave = battle ? battle->CurrentWaveNumber() : 0;
    // The way out is opened inside the callback, so it stays shut until the cutscene search calls
    // back.
    GameManager::Instance()->FindCutScene(wave, 1, Bind([this] {
                                              if (_accountLevelUp) {
                                                  // With a level-up the escape button stays disabled,
                                                  // as the box's own OK sends the logout.
                                                  _msgBox = ShowMessage(
                                                      BattleExit::AccountLevelUpText(_accountLevelUp->AccountLevel),
                                                      Localization::Get(609), "", "", "", MessageType::OK, Bind([this] {
                                                          ShowWaitMessage(true, false);
                                                          SendLogout();
                                                      }),
                                                      nullptr, nullptr);
                                              } else if (_btnEscape) {
                                                  _btnEscape->SetInteractable(true);
                                              }
                                              // Comes last because OnBtnEscape has to find the box
                                              // already in _msgBox to silence it.
                                              if (GameOption::BattleRepeatAuto) OnBtnEscape();
                                          }));
}

void BattleResultScreen::OnBtnEscape() {
    // A box still open would otherwise send a second logout when its OK is pressed.
    if (_msgBox) _msgBox->InitCallback();
    if (_btnEscape) _btnEscape->SetInteractable(false);
    ShowWaitMessage(true, false);
    SendLogout();
}

void BattleResultScreen::SendLogout() {
    GameManager::Instance()->IsSendLogout = true;
    Network::Instance()->SendBattle(C2S_BATTLE_LOGOUT{});
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->StopCheckConnect();
    StartRoutine(WatchTheLogout(), "WatchTheLogout");
}

// With the connection check stopped nothing else would ever take the player off this screen.
Routine BattleResultScreen::WatchTheLogout() {
    co_await RealSeconds(kLogoutAnswerSeconds);
    // The answer came while the watch slept; leaving here also spares the warning.
    if (_left) co_return;
    LogWarning("The battle server did not confirm the logout; leaving the battle all the same");
    // An empty packet takes the same path as a real answer. Should the real one still arrive, it
    // finds _left set and does nothing.
    HandlerPacketBattleLogOut(S2C_BATTLE_LOGOUT{});
}

void BattleResultScreen::HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT&) {
    // Tests and sets the flag in one step, so whichever of answer and watch comes second stops
    // here.
    if (std::exchange(_left, true)) return;
    SilenceTheWayOut();
    // Repeated from SendLogout, because the packet can also arrive when this screen has sent
    // nothing.
    GameManager::Instance()->IsSendLogout = true;
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->StopCheckConnect();
    LeaveBattle();
}

void BattleResultScreen::SilenceTheWayOut() {
    if (_msgBox) _msgBox->InitCallback();
    if (_btnEscape) _btnEscape->SetInteractable(false);
}

namespace BattleExit {

std::string TakeReturnScene(bool lodgingToLobby) {
    std::string scene = KeyListener::Instance()->GetScenePop();
    // A battle entered straight from the title, or with no history at all, returns to the lobby.
    if (scene.empty() || scene == "Scene_Title") return std::string(kLobbyScene);
    // The lodging is replaced only on request; with the flag off it is returned like other scenes.
    if (lodgingToLobby && scene == "Scene_Lodging") return std::string(kLobbyScene);
    return scene;
}

void GoTo(const std::string& scene, const std::string& endCutscene) {
    const Ref<GameManager> game = GameManager::Instance();
    // Both an empty text and "0" stand for no end story.
    if (!endCutscene.empty() && endCutscene != "0" && game->IsCutsceneStart) {
        game->CutsceneIndex = endCutscene;
        // CutsceneName takes the scene to return to, not a name of the story. Both fields are
        // filled before the broadcast, so its listeners can already read them.
        game->CutsceneName = scene;
        CVEventSystem::Handler::Broadcast(
            CVEventSystem::Msg::SceneChange{.sceneName = std::string(kStoryScene), .isHistory = true});
        game->MapStage = nullptr;
        game->RemoveAllOpenUI();
        return;
    }
    game->BattleLoadeScene(scene, eBattleLoadingType::BattleOutScreen, true);
}

namespace {

constexpr std::string_view kUnpicturedItem = "Icon_Inventory";

}  // namespace

void ShowSprite(const Ref<Image>& slot, std::string_view sprite) {
    if (!slot) return;
    const Shared<Sprite> item = ResourceManager::ItemIcon(sprite);
    // Item icons go first, then the loaded atlases; an empty name skips that second search and
    // leaves the slot without art.
    slot->Art = item ? item : sprite.empty() ? nullptr : Assets::Find<Sprite>(sprite);
    slot->GetObject()->SetActive(slot->Art != nullptr);
}

namespace {

// The name under a reward's slot, where the template gives one, so that a reward reads even before its picture.
void NameSlot(const Ref<Image>& slot, const std::string& name) {
    // The label is sought below the slot's parent, so each slot needs a holder of its own for its
    // name to land in the right place.
    const Ref<Object> holder = slot ? slot->GetObject()->Parent() : nullptr;
    if (const Ref<Object> label = holder ? holder->FindDescendant("lblItemName") : nullptr) {
        if (const Ref<Label> text = label->Get<Label>()) text->SetText(name);
    }
}

}  // namespace

void ShowItemRewards(const GiveRewardInfo& reward, const std::vector<Ref<Image>>& slots,
                     const std::vector<Ref<Label>>& counts) {
    // Slots are emptied first, so a shorter list leaves none of an earlier reward's pictures,
    // names or counts standing.
    for (const Ref<Image>& slot : slots) {
        slot->GetObject()->SetActive(false);
        NameSlot(slot, "");
    }
    for (const Ref<Label>& count : counts) count->SetText("");
    const size_t items = reward.ItemRewardList.size();
    // Items beyond the last slot are not shown.
    for (size_t i = 0; i < items && i < slots.size(); ++i) {
        const Shared<ItemInfo>& item = reward.ItemRewardList[i];
        const Shared<ItemRow> row = Common::Tables().GetTableItem(item->ItemKeyString);
        // An item without a picture of its own still lands in its slot, as a crate that its name tells.
        const bool pictured = row && (ResourceManager::ItemIcon(row->ImgName) || Assets::Find<Sprite>(row->ImgName));
        ShowSprite(slots[i], pictured ? row->ImgName : std::string(kUnpicturedItem));
        NameSlot(slots[i], row ? row->ItemName : std::string());
        if (i < counts.size()) counts[i]->SetText("x" + std::to_string(item->StackCount));
    }
    // Cash takes the slot right after the items: with 3 items and 4 slots it lands in slots[3],
    // with 4 items there is no place for it.
    const bool cash = reward.Cash != 0 && slots.size() > items;
    if (cash) {
        ShowSprite(slots[items], Const::CASH_REWARD_ICON_NAME_WORLD);
        NameSlot(slots[items], Common::ConvertCommaNumber(reward.Cash) + " " + Localization::Get("battle.result.cash"));
    }
    // A row that brought nothing says so under its heading, where the slots would stand.
    const Ref<Object> row = slots.empty() ? nullptr : slots[0]->GetObject()->Parent();
    const Ref<Object> area = row ? row->Parent() : nullptr;
    if (const Ref<Object> none = area ? area->FindDescendant("lblNoItems") : nullptr) {
        none->SetActive(!cash && (items == 0 || slots.empty()));
    }
}

std::string AccountLevelUpText(int level) {
    const Shared<Table_GlobalValue> perLevel =
        Common::Tables().GetTableGlobalValue(GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_ACCLEVEL);
    // Level 1 has gained nothing yet, hence level - 1: a value of 5 at level 4 gives 15. A missing
    // row gives 0.
    const int charge = static_cast<int>((perLevel ? perLevel->Value : 0) * (level - 1));
    return Localization::Format(610, level) + "\n\n" + Localization::Format(611, charge);
}

}  // namespace BattleExit

}  // namespace corvane
