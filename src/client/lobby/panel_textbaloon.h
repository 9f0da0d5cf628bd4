// The speech balloon over a lobby character: rows of text stacked by a grid, shown and hidden by the touch zones.
// One per scene; it registers itself on its first frame.
#pragma once

#include <string>

#include "client/app/singleton.h"

namespace corvane {

class Grid;

class Panel_Textbaloon : public MonoSingleton<Panel_Textbaloon> {
public:
    static void Describe(Binder<Panel_Textbaloon>& b);
    static constexpr std::string_view kTemplate = "Panel_Textbaloon";
    static constexpr std::string_view kRowTemplate = "UITextbaloon";

    Ref<Object> _goTalkWrapper;
    Ref<Grid> _grid;
    // The highest the balloon's tail may stand, in its root's units, so that the plate stays under the top bar.
    static constexpr float kCeiling = 60;

    const Ref<Object>& GoTalkWrapper() const { return _goTalkWrapper; }
    const Ref<Grid>& GridWrapper() const { return _grid; }

    void Start() override;
    void ClearText();
    // A new row below the others. Players never write these lines, but a ':' in them would already have split the
    // row, so they are shown as written, without markup.
    void AddText(const std::string& talk);
    // Moves the balloon over the model's anchor, from the world's camera to the interface's that shows the balloon.
    void SetPos(const Ref<Object>& anchor);
};

}  // namespace corvane
