// The cell that shows one owned character in a character list or in a fixed slot of a screen: icon, grade frame,
// level and name, the number of its squad, its class, whether it is exploring or locked, its selection, its resource
// cost and remaining enchant points, and its core-link marks. Fed by a list, it shows the list's record and runs the
// record's action when tapped; filled by a screen, it runs the screen's action.
#pragma once

#include <vector>

#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"

namespace corvane {

class Image;
class InvenCoreView;
class Sprite;
class ItemCellInvenCharacter;
class Label;
struct ClientPcInfo;
struct Table_PC;

class UIInvenSquad : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIInvenSquad>& b);

    Ref<Image> _texPCIcon;
    Ref<Label> _lblName, _lblSquadNumber, _lblLevel;
    Ref<Object> _goEmpty;
    Ref<Image> _sprGrade;
    Ref<Object> _goSelect, _goExpo, _goLock;
    std::vector<Ref<Object>> _goRankFrame;
    Ref<Label> _lblCostMetal, _lblCostNutrient, _lblCostPower;
    Ref<Object> _goCostWrapper;
    std::vector<Ref<Object>> _goClassType;
    Ref<Object> _goRemainEnchantPoint;
    Ref<Label> _lblRemainEnchantPoint;
    Ref<InvenCoreView> _invenCoreView;

    void OnDestroy() override;

    void SetSquadInfo(Shared<ClientPcInfo> pcInfo, Callback<> callbackSelect);
    // A fixed slot that holds no one yet: the empty state, which the slot's screen fills later.
    void ShowEmpty();
    void CostOn();
    void CostOff();
    void SetRemainEnchantPointView();
    bool isEmpty() const;
    uint64_t GetPCID() const;
    const Shared<ClientPcInfo>& GetPcInfo() const { return _pcInfo; }
    void OnSelectPC();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Callback<> _calbackSelect;
    Shared<ClientPcInfo> _pcInfo;
    std::shared_ptr<ItemCellInvenCharacter> _cell;
};

// The sortie cost row of a character cell: shown with the resources the character costs to send into battle, unless
// it is a core unit or enchant-only; hidden then.
void ShowSortieCost(const ClientPcInfo& pc, Object& row, Label& metal, Label& nutrient, Label& power);
// Enchant points that a character has left: its maximum less what it has spent on every attribute.
int RemainEnchantPoints(const ClientPcInfo& pc);
// A character's list icon, from the icon bundle once it is loaded, else from the built-in art.
Shared<Sprite> FindInvenIcon(std::string_view name);
// The grade emblem of the character's role, at its own size; the grade's plain tag where the art has no emblem.
void ShowGradeEmblem(Image& emblem, int role, int grade);
// The face every character cell of the lists shows: its skin's icon, its name, its level and, where the cell has one,
// its grade emblem.
void ShowCharacterFace(const ClientPcInfo& pc, const Table_PC* row, Image& icon, Label& name, Label& level,
                       Image* grade);

}  // namespace corvane
