// The small popup that describes what the player presses on: an owned piece of equipment, an equipment, consumable,
// character or monster template, or a shop product. Each showing is a fresh popup, filled once; the back key or a tap
// on its dimmer closes it.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class Grid;
class Image;
class Label;
class Picture;
struct ItemInfo;
struct Table_ItemConsumable;
struct Table_ItemEquip;
struct Table_Monster;
struct Table_PC;
struct Table_ShopDesc;

class Panel_ItemTooltip : public Panel_Base {
public:
    static void Describe(Binder<Panel_ItemTooltip>& b);
    static constexpr std::string_view kTemplate = "Panel_ItemTooltip";
    static constexpr std::string_view kRowTemplate = "UIItemTooltip";

    Ref<Object> _goWrapper;
    Ref<Grid> _grid;
    std::vector<Ref<Object>> _goGradeFrame;
    Ref<Image> _sprIcon;
    Ref<Picture> _txIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblSimpleDesc;
    Ref<Image> _sprGrade;
    Ref<Label> _lblEnchantLevel;

    void Start() override;
    void LateUpdate() override;
    void SetItemTooltip(const ItemInfo& itemInfo, const Table_ItemEquip& tableEquip);
    void SetItemTooltip(const Table_ItemEquip& tableEquip);
    void SetItemTooltip(const Table_ItemConsumable& tableConsume);
    void SetItemTooltip(const Table_PC& tablePc);
    void SetItemTooltip(const Table_Monster& tableMonster);
    void SetItemTooltip(const Table_ShopDesc& tableShopDesc);
    // The sprite icon or the texture icon: exactly one shows.
    void SetSprite(bool isSprite);

private:
    // The detail row below the header; its text starts empty.
    void AddDetail(const std::string& text);
    void ShowGradeFrame(int grade);
    void ShowSpriteIcon(std::string_view sprite);
    void ShowGrade(std::string_view sprite, bool enabled);
    // The card ends a margin below its lowest detail line, however many lines the detail wraps to.
    void FitToDetail();
};

}  // namespace corvane
