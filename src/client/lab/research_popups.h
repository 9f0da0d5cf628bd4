// The lab's two popups: the confirmation of a research start, with its costs against what the pilot holds, and the
// announcement of a finished research with its node.
#pragma once

#include <string>
#include <string_view>

#include "client/ui/panel_base.h"

namespace corvane {

class Grid;
class Image;
class Label;
class Table;
struct Table_ItemConsumable;
struct Table_Research;

// One item that a research uses: what it needs in the given colour, and what is held.
class UIResearchModuleSlot : public Component {
public:
    static void Describe(Binder<UIResearchModuleSlot>& b);
    static constexpr std::string_view kTemplate = "UIResearchModuleSlot";

    Ref<Label> _lblName;
    Ref<Image> _sprIcon;
    Ref<Label> _lblRequireAmount, _lblhaveAmount;

    void SetResearchModuleSlot(int32_t held, const Shared<Table_ItemConsumable>& item, std::string_view needed,
                               std::string_view colour);
};

// It shows and does not judge: a start with too little is the server's to refuse.
class Panel_ResearchMessageBox : public Panel_Base {
public:
    static void Describe(Binder<Panel_ResearchMessageBox>& b);
    static constexpr std::string_view kTemplate = "Panel_ResearchMessageBox";

    Ref<Label> _lblMessage, _lblResearchTime;
    Ref<Label> _lblRequireMetal, _lblRequireNutrient, _lblRequirePower;
    Ref<Label> _lblMetal, _lblNutrient, _lblPower;
    Ref<Grid> _grid;
    Callback<> callback;

    void Start() override;
    void SetResearchInfo(const Table_Research& row);
    void SetCallback(Callback<> confirm) { callback = std::move(confirm); }
    // Runs the start once: a second press finds it cleared.
    void OnBtnResearch();
};

class Panel_ResearchLabComplete : public Panel_Base {
public:
    static void Describe(Binder<Panel_ResearchLabComplete>& b);
    static constexpr std::string_view kTemplate = "Panel_ResearchLabComplete";

    Ref<Label> labelMessage, labelSubMessage, lableTitle;
    Ref<Table> topTable, childTable;
    std::string msg, title, subMsg;
    int32_t subMsgFontSize = 0;
    bool subMsgOutline = false;

    void Start() override;
    void ShowUpdate(float value) override;
    void ShowComplete() override;
    void SetResearchComplete(std::string message, const Shared<Table_Research>& row);
    void AddResearchIcon(const Shared<Table_Research>& row);
    Ref<Object> GetChildTable() const;
    void Click_OK();

private:
    void Relayout();
};

}  // namespace corvane
