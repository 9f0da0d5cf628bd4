// The result of a skill-experience gift: the character's skills at their new levels, how far into each it is, and
// the experience gained; a long press on a skill opens its level viewer.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class GiftSkillExp;
class Label;
struct ClientPcInfo;

class Panel_CharacterGiftResultSkillExp : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharacterGiftResultSkillExp>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterGiftResultSkillExp";

    Ref<GiftSkillExp> _skillExp;
    Ref<Label> _lblResultMsg;

    Panel_CharacterGiftResultSkillExp();

    // Before the result starts: the character (already updated by the store), the experience gained and an action
    // kept for the opener.
    void SetSkillExpInfo(Shared<ClientPcInfo> pc, uint32_t gained, Callback<> callback);
    void OnLongPressSkill(int index);

    void Start() override;
    void OnDestroy() override;

private:
    uint32_t _changeExp = 0;
    Shared<ClientPcInfo> _pcInfo;
    Callback<> _callbackSelect;
};

}  // namespace corvane
