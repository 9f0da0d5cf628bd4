// The mission information popup of the battle screen: how the stage is won and lost, its four missions with a
// filled star for each one met, the stage's name and the rounds played so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Label;

class UIMissionInfo : public Component {
public:
    static void Describe(Binder<UIMissionInfo>& b);
    static constexpr std::string_view kTemplate = "UIMissionInfo";

    std::vector<Ref<Label>> _lblWinCondition;
    std::vector<Ref<Label>> _lblLostCondition;
    std::vector<Ref<Label>> _lblMissionClearCondition;
    std::vector<Ref<Object>> _goMissionClearText;
    Ref<Label> _lblStageTitle;
    Ref<Label> _lblStageProgress;

    void OnEnable() override;
    // A text "0" is a table cell with no condition, and shows as an empty line.
    UIMissionInfo& SetMissionInfoWinCondition(const std::vector<std::string>& texts);
    UIMissionInfo& SetMissionInfolostCondition(const std::vector<std::string>& texts);
    UIMissionInfo& SetMissionInfoClearCondition(const std::vector<uint8_t>& flags,
                                                const std::vector<std::string>& texts);
    void OnBack();
};

// A line of the battle log; a tap on a link in it opens what the link names.
class UIBattleLogLabel : public Component {
public:
    static void Describe(Binder<UIBattleLogLabel>& b);
    static constexpr std::string_view kTemplate = "UIBattleLogLabel";

    void OnCreate() override;
    void OnLink(const std::string& link);
};

}  // namespace corvane
