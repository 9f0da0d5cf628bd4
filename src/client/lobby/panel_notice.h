// The notice board: the announcements of the game tables, each a box that opens to its text, and a switch that keeps
// the board from opening by itself for the rest of the day.
#pragma once

#include <string>

#include "client/ui/panel_base.h"

namespace corvane {

class Table;
class Label;
class Toggle;

class UINoticeBox : public Component {
public:
    static void Describe(Binder<UINoticeBox>& b);
    static constexpr std::string_view kTemplate = "UINoticeBox";

    Ref<Label> _lblNoticeName;
    Ref<Label> _lblNoticeTitle;
    Ref<Object> _goContents;
    Ref<Label> _lblContents;

    void SetNoticeBox(const std::string& name, const std::string& title, const std::string& contents,
                      Callback<> changed);
    void OnBtnNoticeOpen();
    void OnBtnNoticeClose();

private:
    Callback<> callback;
};

class Panel_Notice : public Panel_Base {
public:
    static void Describe(Binder<Panel_Notice>& b);

    Ref<Table> _table;
    Ref<Toggle> _toogel;

    void SetOnback(Callback<> back) { callbackOnBack = std::move(back); }

    void Start() override;
    void LateUpdate() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;
    void OnChangeAuto();

private:
    void SetNotice();
    // The action of the one who opened the board, at most once.
    void RunCallbackOnBack();

    Callback<> callbackOnBack;
};

// The name of an announcement's kind; a kind without a name has an empty one.
std::string NoticeCategoryName(int32_t announceType);

}  // namespace corvane
