// The gift preview: for the item chosen in the lodging and the character touched, what the gift will do (favour,
// level and experience, or the skill levels), with a count capped by the stock, by the most a gift may hold and by
// what the character can still take. Sending hands the count to the lodging screen, which sends the request; the
// preview closes on its reply, and a preview closed any other way tells the lodging screen to go on offering the item.
#pragma once

#include <vector>

#include "client/character/model/gift_rules.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class ProgressBar;
struct ClientPcInfo;
struct SkillInfo;
struct Table_ItemConsumable;

// The widgets of a favour or outfit preview: the character, its favour now and after the gift, and what an outfit
// does (left empty for a favour item).
class GiftFavor : public Component {
public:
    static void Describe(Binder<GiftFavor>& b);

    Ref<Image> _sprPcIcon;
    Ref<Label> _lblPcName;
    Ref<Label> _lblPcLv;
    Ref<Label> _lblFavorCurrent;
    Ref<ProgressBar> _sliderFavorCurrent;
    Ref<Label> _lblFavorPlus;
    Ref<Label> _lblFavorNext;
    Ref<ProgressBar> _sliderFavorNext;
    Ref<Label> _lblSkinGiftMsg;
};

class GiftCharExp : public Component {
public:
    static void Describe(Binder<GiftCharExp>& b);

    Ref<Image> _sprPcIcon;
    Ref<Label> _lblPcName;
    Ref<Label> _lblPcLvCurrent;
    Ref<Label> _lblExpCurrent;
    Ref<Label> _lblExPCurrentMax;
    Ref<ProgressBar> _sliderExpCurrent;
    Ref<Label> _lblPcLvPlus;
    Ref<Label> _lblPcLvNext;
    Ref<Label> _lblExpNext;
    Ref<Label> _lblExpNextMax;
    Ref<ProgressBar> _sliderExpNext;
    std::vector<Ref<Object>> _goAfterStat;
    Ref<Label> _lblMaxLvMsg;
};

// The character's skills, one slot each in the order of its skill list.
class GiftSkillExp : public Component {
public:
    static void Describe(Binder<GiftSkillExp>& b);

    Ref<Image> _sprPcIcon;
    std::vector<Ref<Object>> _goSkill;
    std::vector<Ref<Label>> _lblSkillLv;
    std::vector<Ref<Image>> _txSkill;
    std::vector<Ref<ProgressBar>> _sliderSkillLv;
    // What a long press on a slot does: the screen that shows the skills sets it.
    Callback<void(int)> onLongPress;

    void OnLongPressSkill(int index) {
        if (onLongPress) onLongPress(index);
    }
    // Hides every slot.
    void HideSkills();
    // Shows a slot: the level, the skill's icon and how far into the level it is.
    void ShowSkill(size_t slot, const SkillInfo& skill, int level, float progress);
};

// The skills that the gift screens show: a real skill of the bar whose slot exists.
bool ShowsGiftSkill(const SkillInfo& skill, size_t slot, size_t slots);
// How far into its level an amount of experience is; a level that asks for nothing reads full.
float LevelShare(int64_t exp, int64_t requirement);
// Opens the skill viewer on the character's skill of that place in its list.
void OpenGiftSkillViewer(const ClientPcInfo& pc, int index);

class Panel_CharacterGiftPreview : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharacterGiftPreview>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterGiftPreview";

    Ref<Label> _lblItemName;
    Ref<Image> _sprItemIcon;
    Ref<Label> _lblItemDesc;
    Ref<Object> _goGiftCount;
    Ref<Label> _lblItemCount;
    std::vector<Ref<Object>> _goTab;
    Ref<GiftFavor> _skin;
    Ref<GiftCharExp> _charExp;
    Ref<GiftSkillExp> _skillExp;
    Ref<GiftFavor> _favor;

    Panel_CharacterGiftPreview();

    // Before the preview starts: the character, the item, the action that sends a count and the one that hears the
    // preview close (true unless the gift went through).
    void SetGiftType(Shared<ClientPcInfo> pc, Shared<Table_ItemConsumable> item, Callback<void(int)> onCount,
                     Callback<void(bool)> onClose);

    void OnBtnGiftCountDown();
    void OnBtnGiftCountUp();
    void OnBtnSendGift();
    void OnLongPressSkill(int index);

    void Start() override;
    void OnDestroy() override;

    GiftType Kind() const { return _giftType; }
    int MaxCount() const { return _maxCount; }

private:
    int GetMaxGiftCount();
    void RefreshInfo();
    void RefreshSkinInfo();
    void RefreshFavorInfo();
    void RefreshCharExpInfo();
    void RefreshSkillExpInfo();
    // Fills the favour widgets for a gain of favour; the outfit's shows the same with its message.
    void ShowFavour(GiftFavor& view, int32_t gain);
    bool IsAtCap() const;
    void HandlePakcetGift(W2C_GIFT& reply);

    GiftType _giftType = GiftType::Skin;
    std::vector<Callback<>> _changeTabs;
    int _giftCount = 1;
    int _maxCount = 0;
    Shared<Table_ItemConsumable> _tableConsume;
    Shared<SkillInfo> _minSkill;
    Shared<ClientPcInfo> _pcInfo;
    Callback<void(int)> _callbackSelect;
    Callback<void(bool)> _callbackCancel;
    bool _isCancel = true;
};

}  // namespace corvane
