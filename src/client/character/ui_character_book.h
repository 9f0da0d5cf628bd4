// The cells of the collection book: an entry (one collectable character), a troop with its progress and reward, and a
// troop member's icon.
#pragma once

#include "client/app/event_bus.h"
#include "client/ui/reuse_scroll_view.h"

namespace corvane {

class Grid;
class Image;
class Label;
class Picture;
class UIExtendButton;
class Widget;
struct ClientPcInfo;
struct Table_CharCollection;
struct Table_TroopCategory;

// One entry of an entry tab, in book-number order.
class ItemCellCharacterBook final : public IReuseCellData {
public:
    Shared<Table_CharCollection> TablePC;
    std::string Number;
    int32_t No = 0;
    bool IsHave = false;
    Shared<ClientPcInfo> ClientPc;
    Callback<> callbackfunc;
};

// One troop of the troop tab, in the table's order.
class ItemCellCharacterBookTroops final : public IReuseCellData {
public:
    Records<Table_CharCollection> TablePC;
    Shared<Table_TroopCategory> TroopCategory;
    Shared<corvane::ClientPcInfo> ClientPcInfo;
    Callback<> update;
    Callback<> callbackComplete;
};

class UICharacterBook : public UIReuseScrollViewCell, public CVEventSystem::Listener {
public:
    static void Describe(Binder<UICharacterBook>& b);
    static constexpr std::string_view kTemplate = "UICharacterBook";

    Ref<Image> _sprIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblNumber;
    Ref<Image> _sprGrade;
    Ref<Picture> _texTroops;
    Ref<UIExtendButton> _btnClck;
    Ref<Object> _goNotice;

    void SetCharacterBook(const Shared<Table_CharCollection>& row, const std::string& number, int bookNumber,
                          bool isHave, Callback<> select);
    void SetGray(bool gray);
    void OnBtnSelect();

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void RefreshNotice();

    Shared<Table_CharCollection> _currentCollection;
    Callback<> callbackSelect;
};

class UICharacterBookTroopsPcIcon : public Component {
public:
    static void Describe(Binder<UICharacterBookTroopsPcIcon>& b);
    static constexpr std::string_view kTemplate = "UICharacterBookTroopsPcIcon";

    Ref<Image> _sprIcon;

    void SetCallbackSelect(const std::string& sprite, bool isHave, Callback<> select);
    float GetHeight() const;
    void OnBtnSelect();

private:
    Callback<> callbackSelect;
};

class UICharacterBookTroops : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UICharacterBookTroops>& b);
    static constexpr std::string_view kTemplate = "UICharacterBookTroops";

    Ref<Grid> _table;
    std::vector<Ref<Object>> _goGetBG;
    std::vector<Ref<Object>> _goGet;
    Ref<Picture> _texTroopsIcon;
    Ref<Label> _lblTroopsName;
    Ref<Widget> _widget;
    Ref<Object> _goGetComplete;
    Ref<Widget> _sprGiftOn;
    // The cell's height with a single row of members.
    int32_t height = 300;

    void SetTroopsPerson(const Records<Table_CharCollection>& members, const Shared<Table_TroopCategory>& troop,
                         Callback<> update, Callback<> complete);
    void OnBtnComplete();
    void OnCheckRewardFinish();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Callback<> callbackComplete;
    Shared<Table_TroopCategory> _troopsCategory;
};

// Opens the detail page of an entry, under the given parent or the first interface root.
void OpenBookDetail(const Shared<Table_CharCollection>& row, const Shared<ClientPcInfo>& pc, const std::string& number,
                    int bookNumber, bool isHave, const Ref<Object>& parent);
// "No. 007" for book number 7.
std::string BookNumberText(int number);

}  // namespace corvane
