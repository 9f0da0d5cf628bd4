// The workbench: one screen with six tabs (unit making, unit enchant, equipment making, equipment enchant, unit repair
// and disassembly) that share this one object and its fields. The frame (panel_workbench.cpp) opens on a tab, switches
// tabs, registers every reply that a tab handles, rewrites the ticket and module counts on a resource refresh, shows
// the red dots and walks the tutorial's workbench steps; each tab lives in its own panel_workbench_<tab>.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/ordered_map.h"
#include "platform/base/shared.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Button;
class Grid;
class Image;
class Label;
class Picture;
class ProgressBar;
class ScrollView;
class Slider;
class Table;
class Toggle;
class TweenSlider;
class UIDisassembleItem;
class UIEquipMake;
class UIInvenItem;
class UIInvenSquad;
class UIUnitMake;
class UIUnitRecovery;
class DataManager;
struct ClientItemInfo;
struct PCMakingIngInfo;
struct ClientPcInfo;
struct ItemInfo;
struct PCEnchantAttrInfo;
struct PCRestoreSlotInfo;
struct Table_Disassemble;
struct Table_ItemEquip;
struct Table_PC;
struct WebGiveRewardInfo;

class Panel_Workbench : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Workbench>& b);
    static constexpr std::string_view kTemplate = "Panel_Workbench";

    enum class TABTYPE : uint8_t {
        TAB_ANDROIDMAKING,
        TAB_ANDROIDENCHANT,
        TAB_ITEMMAKING,
        TAB_ITEMENCHANT,
        TAB_UNITRECOVERY,
        TAB_DISASSEMBLE,
        TAB_MAX
    };
    enum class REDDOTYPTE : uint8_t { REDDOTTYPE_CREATEPC, REDDOTTYPE_CREATEITEM, REDDOTTYPE_RECOVERY };
    enum class ETAB_DISASSEMBLE : uint8_t { TAB_CHARACTER, TAB_EQUIP };
    static constexpr size_t kTabCount = static_cast<size_t>(TABTYPE::TAB_MAX);

    // ---------------------------------------------------------------------------------------------------------------
    // The frame (panel_workbench.cpp)

    // One page and one toggle per tab, in TABTYPE order; a tab button is known by its object's name.
    Refs<Object> _Tabs;
    Refs<Toggle> _Toggles;
    // The dimmer's alpha (0 to 255) when the workbench opens over the character details.
    float _bgTxAlphaValue = 255;
    // The tab red dots, by REDDOTYPTE.
    Refs<Object> _goNotice;
    Ref<Object> _goUnitMakeNotice, _goEquipMakingNotice, _goRecoveryNotice;
    // The equipment making tab's making and rush tickets.
    Ref<Label> _lblCoreTicket, _lblInstTicket;
    int32_t _coreTicketCount = 0, _instTicketCount = 0;
    // The other counts that a resource refresh rewrites.
    Ref<Label> _lblEnchantReset;
    int32_t _enchantResetCount = 0;
    Ref<Label> _lblInstTicketUnitRecovery;
    Ref<Label> _lblNorMal_Module, _lblAdvanced_Module, _lblSpecial_Module;
    // The waiting box of a disassembly run, while one runs.
    Ref<Object> _goDisassembleing;

    // Setters, before the panel starts.
    void SetTabType(TABTYPE tab);
    void SetTargetUnitEnchant(Shared<ClientPcInfo> pc);
    void SetCallbackBack(Callback<> callback) { _callback = std::move(callback); }

    // After it started.
    void SetTab(TABTYPE tab);
    void OnBtnClickTab(const Ref<Object>& clicked);
    void IntClickTabData();
    void RefreshReddot();
    TABTYPE CurrentTab() const { return _tabType; }

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // The tab change handlers, in TABTYPE order.
    void ChangeTabAndroidMaking();
    void ChangeTabAndroidEnchant();
    void ChangeTabItemMaking();
    void ChangeTabItemEnchant();
    void ChangeTabUnitRecovery();
    void ChangeTabDisassemble();

    // ---------------------------------------------------------------------------------------------------------------
    // Unit making (panel_workbench_unit_making.cpp)

    Ref<Table> _tableUnitMaking;
    std::vector<Ref<UIUnitMake>> _listUnitMake;
    Ref<Label> _lblAicoreTicket, _lblAndroidTicket, _lblInstTicketUnit;
    int32_t _aiCoreTicketCount = 0, _androidTicketCount = 0, _instTicketCount2 = 0;

    void OnRefreshUnitMaking();
    void OnUnitRefreshResource();
    void CallbackUnitMaking(const Ref<UIUnitMake>& view);
    void CallbackUnitInstComplate(const Ref<UIUnitMake>& view);
    void callbackUnitComplate(const Ref<UIUnitMake>& view);
    void callbackLock(const Ref<UIUnitMake>& view);
    void HandlePakcetPCMakingCreate(W2C_PCMAKING_CREATE& reply);
    void HandlePakcetPCMakingRobotCreate(W2C_PCMAKING_ROBOT_CREATE& reply);
    void HandlePakcetPCMakingResult(W2C_PCMAKING_RESULT& reply);
    void HandlePakcetPCMakingUseItem(W2C_PCMAKING_USEITEM& reply);

    // ---------------------------------------------------------------------------------------------------------------
    // Equipment making (panel_workbench_equip_making.cpp)

    Ref<Table> _tableMaking;
    std::vector<Ref<UIEquipMake>> _listEquipMake;

    void OnRefreshEquipMaking();
    void OnRefreshResource();
    void CallbackMaking(const Ref<UIEquipMake>& view);
    void CallbackInstComplate(const Ref<UIEquipMake>& view);
    void callbackComplate(const Ref<UIEquipMake>& view);
    void callbackLock(const Ref<UIEquipMake>& view);
    void HandlerPacketEquipMakingCreate(W2C_EQUIPMAKING_CREATE& reply);
    void HandlePakcetEquipMakingResult(W2C_EQUIPMAKING_RESULT& reply);
    void HandlePakcetEquipMakingUseItem(W2C_EQUIPMAKING_USEITEM& reply);

    // ---------------------------------------------------------------------------------------------------------------
    // Equipment enchant (panel_workbench_equip_enchant.cpp)

    Shared<ClientItemInfo> TargetItem;
    Shared<Table_ItemEquip> tableItemEquip;
    // The materials, in the order picked.
    Records<ItemInfo> NeedItem;
    double _totalEquipExp = 0;
    int32_t _enchantUpCount = 0;
    bool _resourceLack = false;
    int32_t _metalNeed = 0, _nutrientNeed = 0, _powerNeed = 0;
    Ref<Grid> _gridEnchant;
    Ref<ScrollView> _scrollViewEquipEnchant;
    Ref<Picture> _texEnchantIcon;
    Ref<Image> _sprEnchantIcon, _sprEnchantGrade;
    // One frame per grade, by grade - 2.
    Refs<Object> _sprEnchantGradeFrame;
    Ref<Label> _lblEnchantItemName, _lblEnchantItemLevel, _lblTargetItemDesc;
    Ref<Label> _lblEnchantBeforeDesc, _lblEnchantBeforeDetailDesc, _lblEnchantAfterDesc, _lblEnchantAfterDetailDesc;
    Ref<Label> _lblEnchantUpCount, _lblEnchantExp;
    Ref<TweenSlider> _twSliderAfter;
    Ref<Object> _goEnchantEquipSelect, _goAfterStat;
    Ref<Label> _lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower;
    Ref<Label> _lblEnchantResearchDown;
    Ref<Object> _goEnchantResearchDown;
    Ref<Label> _lblCurMetal, _lblCurNutrient, _lblCurPower;
    Ref<Object> _particleItemEnchant;

    void OnRefreshEnchant();
    void OnBtnEnchantEquipSelect();
    void OnBtnEnchantEquipRemove();
    void OnBtnEnchantDecision();
    void RefreshResourceEquipEnchant();
    void InitEquipEnchantData();
    void CreateEmptyMatrial();
    void CalNeedResource(double materialPoints);
    void LevelCheck(int32_t firstRequire, double totalPoints, const std::string& gradeText);
    void EnchantDesc(int32_t reachedLevel);
    void DestoryNeedItem(int32_t firstRequire, double points, const std::string& gradeText,
                         const Shared<ItemInfo>& material);
    void ItemEnchantEffect(bool on);
    void HandlePakcetEnchant(W2C_ENCHANT& reply);
    // The target the picker hands back; it leaves the materials, which a piece at the top gives up too.
    void ChooseEnchantTarget(Shared<ClientItemInfo> item);

    // ---------------------------------------------------------------------------------------------------------------
    // Unit enchant (panel_workbench_unit_enchant.cpp)

    // One stat row of the tab, found by its children's names under its anchor; an empty anchor makes an empty row.
    class ActorAttr {
    public:
        explicit ActorAttr(Ref<Object> anchor);
        bool IsNull() const { return !_activeTrans; }
        bool CheckIndex(const Ref<Object>& anchor) const { return _activeTrans && _activeTrans == anchor; }
        void Init();

        Ref<Object> _activeTrans;
        Ref<Label> _lblValue, _lblLevel, _lblMaxLevel;
        // Bars, each tweened from the last target it was given to the next.
        Ref<ProgressBar> _sliderStatMax;
        Ref<ProgressBar> _twSlider, _twExpectedSlider;
        Ref<Object> _transMaxAlert;
        float ownOffset = 0, ownExpectedOffset = 0;
    };

    Shared<ClientPcInfo> _enchantPcInfo;
    Shared<Table_PC> _tablePc;
    std::vector<ActorAttr> _listActorAttr;
    std::vector<int32_t> _listEnchantAddPoint;
    Records<PCEnchantAttrInfo> listEnchantAttrTemp;
    // Row 0 absolute values, row 1 rates, by ACTOR_ATTR_TYPE.
    std::array<std::array<float, 16>, 2> attrExpectedValue{};
    int64_t _enchantMaxCount = 0;
    ACTOR_ATTR_TYPE statType = ACTOR_ATTR_TYPE::NONE;
    bool _isAutoCountPlus = false, _isAutoCountMinus = false;
    int16_t autoCountPlusChecker = 0, autoCountMinusChecker = 0;
    // Hold-to-repeat on plus and minus: the delay before the first repeat and the interval, from the template.
    float autoCountStartDelay = 0.5f, autoCountSecond = 0.1f;
    // The stat row anchors by ACTOR_ATTR_TYPE; an empty entry stands for a stat without a row.
    Refs<Object> _transActorAttr;
    Ref<Object> _goSelectPcParent, _goToggleStep1;
    Refs<Label> _lblMaxEnchantCountdigit;
    Ref<Button> _btnUnitEnchantReset, _btnUnitEnchant;
    Ref<Object> _particleUnitEnchant, _goMaxAlert;
    Ref<UIInvenSquad> _enchantSelect;

    void OnRefreshUnitEnchant();
    void InitUnitEnchantData();
    void HandlePakcetUnitEnchant(W2C_PC_ENCHANT& reply);
    void HandlePakcetUnitEnchantReset(W2C_PCENCHANT_RESET& reply);
    void OnBtnEnchantPCSelect();
    void OnBtnEnchantPCRemove();
    void OnBtnStatPlus(const Ref<Object>& pointName);
    void OnBtnStatMinus(const Ref<Object>& pointName);
    void IncreaseStatCountOn(const Ref<Object>& pointName);
    void DecreaseStatCountOn(const Ref<Object>& pointName);
    void IncreaseStatCountOff();
    void DecreaseStatCountOff();
    void OnBtnStatReset();
    void SetPCEnchantInfo();
    void OnBtnUnitEnchantOk();
    void OnBtnUnitEnchantReset();
    void OnBtnMaxEnchant();
    void UnitEnchantEffect(bool isOn);
    // The unit the picker hands back; the points added for another unit are taken back.
    void ChooseEnchantUnit(Shared<ClientPcInfo> pc);
    void InitEnchantAddPoint();
    void CalEnchantAttrValue();
    // One row of the tab: the stat's level (stored + added), its cap, its previewed value and its gauges.
    void SetActorAttrValue(ActorAttr& row, int stat, int64_t level, float value, int64_t stored, bool alert);
    Routine AutoCount(bool plus);
    void HoldToRepeat(const Ref<Object>& anchor);

    // ---------------------------------------------------------------------------------------------------------------
    // Unit repair (panel_workbench_recovery.cpp)

    const OrderedMap<uint8_t, Shared<PCRestoreSlotInfo>>* restoreSlotInfo = nullptr;
    Ref<Table> _tablePCRecovery;
    Ref<ScrollView> _scrollViewRecovery;
    std::vector<Ref<UIUnitRecovery>> _listUnitRecovery;
    int32_t _totalUnlockRoom = 0, _ingRecovery = 0;
    Ref<Label> _lblUnitRecoveryRoomState;

    void OnRefreshUnitRecovery(bool tab);
    void OnBtnRecovery(const Ref<UIUnitRecovery>& view);
    void RefreshHospital(int32_t slot);
    void RecoveryState();
    void HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD& reply);
    void HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply);
    void HandlePakcetUnitRestoreOpenSlot(W2C_PCRESTORE_OPENSLOT& reply);
    void HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS& reply);
    // The character warehouse in its repair pick mode, for an open bay.
    void OpenRepairPicker(uint8_t slotNo);

    // ---------------------------------------------------------------------------------------------------------------
    // Disassembly (panel_workbench_disassemble.cpp)

    ETAB_DISASSEMBLE _eDisassembleTab = ETAB_DISASSEMBLE::TAB_CHARACTER;
    // The selections, in the order picked.
    OrderedMap<uint64_t, Shared<ClientPcInfo>> _dicSelectPC;
    OrderedMap<uint64_t, Shared<ClientItemInfo>> _dicSelectItem;
    int32_t _getMetal = 0, _getNutrient = 0, _getPower = 0;
    int32_t _getExMetal = 0, _getExNutrient = 0, _getExPower = 0;
    int32_t _getNorMal_Module = 0, _getAdvanced_Module = 0, _getSpecial_Module = 0;
    // A run's yields: metal, nutrient, power, normal, advanced and special modules.
    std::vector<int32_t> listGet = std::vector<int32_t>(6, 0);
    Ref<Table> _tableDisassemble, _tableDisassembleItem;
    Ref<ScrollView> _scrollViewDisassemble;
    Ref<Label> _lblGetMetal, _lblGetNutrient, _lblGetPower, _lblGet1, _lblGet2, _lblGet3;
    Ref<Label> _lblTapTitle, _lblDisReserarch;
    Ref<Object> _btnResearchTootip;
    Ref<Object> _goDisassembleTab;

    void OnRefreshDisassemble();
    void InitDisassembleData();
    void OnBtnDisassembleCharacter();
    void OnBtnDisassembleEquip();
    void CreateDisassembleEmpty();
    void DestoryPCDisassemble(const Ref<UIInvenSquad>& cell);
    void DestoryItemDisassemble(const Ref<UIInvenItem>& cell);
    void RefreshGiveItem();
    void AddItem(const Table_Disassemble& row, int32_t enchantExclusive);
    void SetDissableResearchValue();
    void OnBtnDisassemble();
    void Check(W2C_DISASSEMBLE_PC& reply);
    void Check(W2C_DISASSEMBLE_ITEM& reply);
    void HandlePakcetDisassemblePC(W2C_DISASSEMBLE_PC& reply);
    void HandlePakcetDisassembleItem(W2C_DISASSEMBLE_ITEM& reply);
    Routine coNextPc();
    Routine coNextItem();
    // The character warehouse and the item inventory in their disassembly modes.
    void OpenUnitPicker();
    void OpenItemPicker();
    // Sends the first batch of what is still chosen, under the wait overlay.
    void SendDisassembleBatch();
    // The end of a run: the waiting box goes, the result popup shows what the batches gave, the tab is redrawn.
    void EndDisassembleRun(bool always);

private:
    // Makes the row of the pressed button (or, without one, the stat chosen last) the chosen stat, and gives its
    // index while a unit is being enhanced and the stat has points to count.
    std::optional<size_t> ChooseStat(const Ref<Object>& pointName);
    void AskRushOrder(Callback<void(const DataManager&, int32_t)> send);
    void AskSlotShop(Callback<> refresh);
    void ShowStartedUnit(const Shared<PCMakingIngInfo>& started);
    void ShowCollectedUnit(uint8_t slot, const Shared<WebGiveRewardInfo>& reward, bool rushed);
    void ShowCollectedItem(uint8_t slot, const Shared<WebGiveRewardInfo>& reward);
    void RunChangeHandler(TABTYPE tab);
    void ShowTabPage(TABTYPE tab);
    void ShowMakingNotices();
    bool TutorialFindsMaking() const;

    // The tab change handlers in TABTYPE order, made when the panel starts.
    std::array<void (Panel_Workbench::*)(), kTabCount> _changeTabs{};
    // Set by SetTabType before the start, then by the switches.
    TABTYPE _tabType = TABTYPE::TAB_ANDROIDMAKING;
    bool _settingTab = false;  // while SetTab lights its toggle, the toggles' reports are not tab clicks
    // Run once, when the panel is destroyed.
    Callback<> _callback;
};

}  // namespace corvane
