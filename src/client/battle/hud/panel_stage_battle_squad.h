// The squad screens between two waves. The normal one shows the next wave's monsters where they will stand, lets the
// player switch to another squad of the sortie or to the friend's support squad while changes are left, and opens a
// menu on a tapped character: restore its HP, see its details or move it to another slot. The endless-war one only
// picks one of the squads still standing and restarts the stage with it.
#pragma once

#include <cstdint>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Character;
class Image;
class Label;
class Picture;
class Table;
class Toggle;
class UICreatureSelect;
class UIReconnaissanceMonster;
struct FriendInfo;
struct MonsterEnterInfo;
struct S2C_CHANGE_FRIENDSQUAD;
struct S2C_CHANGE_SQUAD;
struct S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE;
struct S2C_FAST_PCRESTORE;
struct SquadInfo;

// One squad button: the leader's portrait, the squad's number and power.
class UIStageBattleSquad : public Component {
public:
    static void Describe(Binder<UIStageBattleSquad>& b);
    static constexpr std::string_view kTemplate = "UIStageBattleSquad";
    static constexpr uint8_t kSupportSquad = 255;

    Ref<Picture> _texPCIcon;
    Ref<Label> _lblSelectSquadNumber;
    Ref<Label> _lblAttack;
    Ref<Label> _lblSquadNumber;
    Ref<Object> _goEmpty;
    Ref<Object> _goSelect;
    Ref<Toggle> _toggleSelect;
    Ref<Object> _goTextFriend;

    void OnCreate() override;
    void OnDestroy() override;
    void SetSquadInfo(const Shared<SquadInfo>& squad, int selectSquadNumber);
    void SetSquadInfo(const Shared<FriendInfo>& friendInfo);
    void SetSquadIndex(uint8_t index) { _squadIndex = index; }
    void CallBackSelect(Callback<void(uint8_t)> select) { _calbackSelect = std::move(select); }
    void SetSelectAcive();
    void OnSelectPC();
    void OnBtnLock();
    int GetUse() const { return _squadNumber; }
    uint8_t GetSquadIndex() const;
    bool IsSelect() const;
    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }

private:
    Callback<void(uint8_t)> _calbackSelect;
    Shared<SquadInfo> _squadInfo;
    Shared<FriendInfo> _supportFriend;
    int _squadNumber = 0;
    int _squadOrder = 0;
    uint8_t _squadIndex = 0;
};

// What both squad screens share: the list of squad buttons, the choice and the changes left.
class StageBattleSquadScreen : public Panel_Base {
public:
    // Set in the template.
    Ref<Label> _lblLeftChangeSquadCount;
    Ref<Table> _table;
    Ref<Object> _goSquadInfo;
    Ref<Object> _goNextEnemyWrapper;
    std::vector<Ref<Picture>> _texNextEnemy;
    std::vector<Ref<Image>> _sprNextRoleTYpe;
    std::vector<Ref<Label>> _lblNextEnemyNameTag;
    Ref<Object> _goSelectMenu;

    int32_t _LeftChangeSquadCount = 0;
    int32_t _selectChangeSquadIndex = 0;
    Ref<UIStageBattleSquad> _selectBattleSquad;
    Ref<UICreatureSelect> _creatureSelect;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBtnSelectCancel();
    void OnNextEnemy(const std::vector<Shared<MonsterEnterInfo>>& nextMonster);

    // The letter that tells apart the monsters of one kind in a wave: none for a kind that comes once.
    static std::vector<std::string> NameTags(const std::vector<std::string>& keys);

protected:
    // The tutorial's last battle step ends when the screen opens and when the player moves on, and its next row may
    // start there.
    static void PassTutorialStep();

    void AddSquadButtons(const std::vector<int32_t>& indices);
    // The squad choice of every button: another squad is shown on the field.
    virtual void OnSquadChosen(uint8_t index);
    bool AnyCreatureMoves() const;
    // Back one spot, and the squad walks on to the next wave.
    void MoveOn();
    void TakeChangesLeft(int32_t left);
};

class Panel_StageBattleSquad : public StageBattleSquadScreen, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_StageBattleSquad>& b);
    static constexpr std::string_view kTemplate = "Panel_StageBattleSquad";

    std::vector<Ref<UIReconnaissanceMonster>> _uiNextMonsterInfo;
    Ref<Object> _goFriendWrapper;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnBtnStageNext();
    void FriendSupport();
    void OnNextEnemy(const std::vector<Shared<MonsterEnterInfo>>& nextMonster);

    void HandlerPakcetChangeSquad(const S2C_CHANGE_SQUAD& packet);
    void HandlerPakcetChangeFriendSquad(const S2C_CHANGE_FRIENDSQUAD& packet);
    void HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet);

private:
    void OpenCharacterMenu(const Ref<Character>& character);
    void OfferRestore(const Ref<Character>& character);
};

class Panel_StageBattleSquadEW : public StageBattleSquadScreen {
public:
    static void Describe(Binder<Panel_StageBattleSquadEW>& b);
    static constexpr std::string_view kTemplate = "Panel_StageBattleSquadEW";

    Ref<Object> _goBtnNext;

    void Start() override;
    void OnBtnStageNext();
    void HandlerPakcetChangeSquad(const S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE& packet);
    void OnDestroy() override;

protected:
    void OnSquadChosen(uint8_t index) override;
};

}  // namespace corvane
