// A small popup that tells where a bonus comes from: a title, and one line per finished research that raises the
// value beside the tapped button, with its share in per cent.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class Label;

class Panel_ResearchTooltip : public Panel_Base {
public:
    static void Describe(Binder<Panel_ResearchTooltip>& b);
    static constexpr std::string_view kTemplate = "Panel_ResearchTooltip";

    Ref<Label> _lblTitle;
    Ref<Label> _lblValue;
    Ref<Object> _go;

    // With an object, the frame moves to it; without one it stays where the template puts it.
    void SetTooltip(const std::string& title, const std::string& desc, const Ref<Object>& go);
    void Start() override;

    // The line of each of the two results that the account has researched, the first starting the text and the
    // second after a line break (also when the first is absent). `none` is the value that stands for no result.
    static std::string ResearchLines(int rResult, int rResult2, int none);
};

}  // namespace corvane
