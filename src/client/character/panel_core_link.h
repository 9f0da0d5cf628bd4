// The core link screen: the cores a character carries in its five core positions with their values, the total and
// the link bonuses it scales, the full-link bonuses on offer at a total of 500, and the character's attributes,
// sortie cost and skills as a previewed full-link bonus would leave them. From it the player fills an open position
// (through the core-mode warehouse), takes a core out, fuses a linked core for good, chooses the full-link bonus and
// dresses a permanent core in a skin. Every change is a world request; the screen redraws from the data store.
#pragma once

#include <string>
#include <vector>

#include "client/rules/common.h"
#include "client/ui/content_button.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class Picture;
class ProgressBar;
class Table;
class Toggle;
struct ClientPcInfo;
struct PCEquipSlotInfo;
struct SkillInfo;
struct Table_CharSkin;
struct Table_Grid;

// One core position: its lock and opening level, the core's icon, value and level, and its two two-look buttons,
// whose disabled looks take no taps.
class UICoreLink : public Component {
public:
    static void Describe(Binder<UICoreLink>& b);

    Ref<Object> _goLock;
    Ref<Label> _lblLevelLimit, _lblCoreValue, _lblCorePcLv;
    Ref<Image> _sprCoreIcon;
    Ref<Object> _btnPermanentCoreOn, _btnPermanentCoreOff, _btnSetSkinOn, _btnSetSkinOff;

    void OnCreate() override;
    void SetDefaultLv(const Shared<ClientPcInfo>& target, int position, int level, Callback<void(int)> select);
    void SetSlot(const Shared<PCEquipSlotInfo>& slot);
    void SetPermanetCoreCallBack(Callback<void(int)> action) { callbackPermanentCore = std::move(action); }
    void SetSetSkinCallBack(Callback<void(int)> action) { callbackSetSkin = std::move(action); }
    void OnBtnSelect();
    void OnBtnPermanentCore();
    void OnBtnSetSkin();
    bool IsLock() const;
    std::string GetLevelText() const;

private:
    Callback<void(int)> callbackSelect, callbackPermanentCore, callbackSetSkin;
    ButtonChangeSupport _btnPermanentCore, _btnSetSkin;
    Shared<ClientPcInfo> _SelectPCInfo;
    Shared<PCEquipSlotInfo> _SlotInfo;
    int _index = 0;
};

// One full-link bonus line: its text, whether the character is fully linked, whether it is the chosen one, and the
// highlight of the previewed one.
class UIFullLinkBonus : public Component {
public:
    static void Describe(Binder<UIFullLinkBonus>& b);

    Ref<Object> _goFullLinkOn, _goFullLinkOff, _goActiveOn, _goActiveOff, _goSelect;
    Ref<Label> _lblBonusDescEnable, _lblBonusDescDisable;

    void OnCreate() override;
    void SetDefault(const std::string& key, bool fullyLinked, Callback<void(const std::string&)> select);
    void SetChiceCallBack(Callback<void(const std::string&)> choice) { _callbackChoice = std::move(choice); }
    void OnBtnSelect();
    void OnBtnChoice();
    void SetSelect(bool selected);
    void SetActive(bool active);
    const std::string& FullLinkKey() const { return _fullLinkKey; }

private:
    Callback<void(const std::string&)> _callbackSelect, _callbackChoice;
    ButtonChangeSupport _goFullLink, _goActive;
    std::string _fullLinkKey;
};

class UILinkBonus : public Component {
public:
    static void Describe(Binder<UILinkBonus>& b);

    Ref<Label> _lblBonusDesc;

    void SetDefault(const Shared<ClientPcInfo>& target, const std::string& key);
    const std::string& LinkKey() const { return _linkKey; }

private:
    std::string _linkKey;
    Shared<ClientPcInfo> _PcInfo;
};

class Panel_CoreLink : public Panel_Base {
public:
    static void Describe(Binder<Panel_CoreLink>& b);
    static constexpr std::string_view kTemplate = "Panel_CoreLink";

    Ref<Label> _lblName, _lblLevel, _lblType;
    Ref<Image> _sprGrade;
    Ref<Label> _lblHp, _lblAtk, _lblDef, _lblCriRate, _lblHitRate, _lblAvoidRate, _lblAp;
    Ref<Label> _lblCostMetal, _lblCostNut, _lblCostPower, _lblCombatPower;
    Ref<Image> _sprSkillAttr;
    Ref<Label> _lblSkillName, _lblSkillDesc, _lblSkillCost, _lblSkillDistance;
    std::vector<Ref<Picture>> _texSkillIcon;
    std::vector<Ref<Object>> _goSkill;
    std::vector<Ref<Object>> _goSkillSplashRange;
    std::vector<Ref<Object>> _goSkillDistance;
    Ref<Table> _coreTable, _tableFullLink, _tableLink;
    Ref<Label> _lblTotalCoreValue;
    Ref<ProgressBar> _sliderTotlaCoreValue;
    Ref<Toggle> _toggleStat;
    Ref<Object> _goStatPage, _goSkillPage;

    void SetCharacter(const Shared<ClientPcInfo>& pcInfo) { _SelectPcInfo = pcInfo; }
    void Start() override;
    void OnDestroy() override;

    void RefreshPcInfo();
    void SetCharInfo();
    void SetSkiillInfo();
    void SetCoreInfo();
    void SetFullLinkBonusInfo();
    void SetLinkBonusInfo();
    void SetSelectFullLink(const std::string& key);
    void SetChoiceFullLink(const std::string& key);
    void OnBtnCoreLink(int position);
    void OnBtnPermanentCore(int position);
    void OnBtnSetSkin(int position);
    void OnBtnSkill(int index);
    void OnSkillTab(int index);
    void OnBtnStatPage();
    void OnBtnSkillDetailInfo();
    // The core skin picker's answer for the core at that position.
    void OnCoreSkinChosen(int position, const Shared<Table_CharSkin>& skin);

    template <class Reply>
    void HandlePakcetCore(const Reply& reply);

    const std::string& PreviewedBonus() const { return _fullLinkBonusKey; }

private:
    Shared<PCEquipSlotInfo> CoreAt(int position) const;
    void SendUnset(const Shared<PCEquipSlotInfo>& entry, int position);
    void AskUnset(const Shared<PCEquipSlotInfo>& entry, int position, int tickets);
    // The refusal of a permanent fusion of that core, or 0 when it may be fused.
    int PermanentRefusal(const ClientPcInfo& core) const;

    Shared<ClientPcInfo> _SelectPcInfo;
    std::string _fullLinkBonusKey;
    Shared<SkillInfo> _SelectSkillInfo;
    std::vector<Ref<UICoreLink>> _listCore;
    std::vector<Ref<UIFullLinkBonus>> _uiFullLinkList;
    std::vector<Ref<UILinkBonus>> _uiLinkList;
    std::vector<Common::SkillSplashRange> _skillSpashRange;
};

}  // namespace corvane
