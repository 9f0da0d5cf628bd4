// What a disassembly run gave back: metal, nutrient and power, then the three kinds of module, each shown only when
// the run gained some. The disassembly tab opens it once, at the run's end or at the batch that failed.
#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class Table;

class Panel_DisassembleResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_DisassembleResult>& b);
    static constexpr std::string_view kTemplate = "Panel_DisassembleResult";

    Ref<Table> _tbResource, _tbModule;
    Ref<Object> _panel;
    // Six entries each, in the order of the yields: metal, nutrient, power, normal, advanced, special modules.
    Refs<Object> _goGetItem;
    Refs<Label> _lblGetItem;

    void SetDisassembleResult(const std::vector<int32_t>& gained);
    void Start() override;
    void ShowUpdate(float value) override;
    void ShowComplete() override;
    void OnDestroy() override;
    void Click_OK();
    void Click_Cancel();

private:
    void RepositionTables();
};

}  // namespace corvane
