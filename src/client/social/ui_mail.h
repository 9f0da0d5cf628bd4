// The pieces that show letters and what they give: a row of the mailbox's list, one attachment of the letter shown,
// and one line of a reward list (a character, an equipment piece, an item, cash or a resource), which the coupon
// reward shows too.
#pragma once

#include <string>

#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class ItemCellMail;
class Label;
class Toggle;
struct ItemInfo;
struct MailInfo;
struct PCInfo;
struct Table_PC;

class UIMailList : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIMailList>& b);
    static constexpr std::string_view kTemplate = "UIMailList";

    Ref<Label> _lblTitle, _lblContents;
    Ref<Toggle> _toggle;

    const Shared<corvane::MailInfo>& MailInfo() const { return _mail; }
    const std::shared_ptr<ItemCellMail>& Cell() const { return _cell; }
    void OnBtnMailSelect();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Shared<corvane::MailInfo> _mail;
    std::shared_ptr<ItemCellMail> _cell;
};

class UIMailGiftItem : public Component {
public:
    static void Describe(Binder<UIMailGiftItem>& b);
    static constexpr std::string_view kTemplate = "UIMailGiftItem";

    Ref<Label> _lblAmount, _lblItemName;
    Ref<Image> _sprItemIcon, _sprPcIcon, _sprPcGrade;

    void SetGiftMailItem(const std::string& icon, const std::string& itemName, const std::string& amount);
    void SetGiftMailPC(const Table_PC& row);
};

class UIMailReward : public Component {
public:
    static void Describe(Binder<UIMailReward>& b);
    static constexpr std::string_view kTemplate = "UIMailReward";

    Ref<Object> _goPc, _goEquip, _goItem;
    Ref<Image> _sprPc;
    Ref<Label> _lblPcName;
    Ref<Image> _sprEquip;
    Ref<Label> _lblEquipName;
    Ref<Image> _sprItem;
    Ref<Label> _lblItemName, _lblItemAmount, _lblEquipAmount;

    void SetPc(const PCInfo& pc);
    void SetEquip(const ItemInfo& item, int32_t amount);
    void SetItem(const ItemInfo& item, int32_t amount);
    void SetCash(uint32_t amount);
    void SetResource(const std::string& imgName, const std::string& itemName, uint32_t amount);

private:
    void ShowOnly(const Ref<Object>& layout);
};

// The names that the mail shows beside the resource and cash icons.
std::string MetalName();
std::string NutrientName();
std::string PowerName();
std::string CashName();

}  // namespace corvane
