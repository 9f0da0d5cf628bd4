// The skill level viewer: one skill of one owned character at any level from 1 to the game's highest, chosen on a
// row of level buttons. It shows the damage the character would deal, the reach, the action-point cost, the effects,
// the 3 by 3 area and its name, and the skill's description at that level. It opens on the level it is given and
// changes nothing.
#pragma once

#include <string>
#include <vector>

#include "client/rules/common.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Grid;
class Image;
class Label;
class Picture;
class Toggle;
struct ClientPcInfo;
struct SkillInfo;

class Panel_SkillLevelUP : public Panel_Base {
public:
    static void Describe(Binder<Panel_SkillLevelUP>& b);
    static constexpr std::string_view kTemplate = "Panel_SkillLevelUP";

    std::vector<Ref<Label>> _lblSkillName;
    std::vector<Ref<Picture>> _texSkillIcon;
    Ref<Picture> _texCurSkillIcon;
    Ref<Image> _sprSkillAttr;
    Ref<Label> _lblSkillLevel;
    std::vector<Ref<Label>> _lblSkillRange;
    std::vector<Ref<Object>> _skillDescParent;
    Ref<Label> _lblSkillDesc;
    std::vector<Ref<Object>> _SkillLeftSplashRange;
    std::vector<Ref<Object>> _SkillRightSplashRange;
    std::vector<Ref<Object>> _btnSkill;
    std::vector<Ref<Toggle>> _toggleSkill;
    Ref<Grid> _grid;

    // Before the viewer starts. An empty bonus key stands for the character's own full-link bonus.
    void SetSkillUPData(const Shared<SkillInfo>& skillInfo, int skillLevel, uint64_t pcid, bool isNextPromotion,
                        const std::string& fullLinkBonusKey);
    void OnBtnSkillLevel(int level);
    // A level's tab, when it is turned on: the tab covers its button, so the level is shown from here.
    void OnLevelTab(int level);
    // Side 0 draws into the first description parent, range label and the left cells, side 1 into the second ones.
    void SetSkillInfo(const Shared<Table_SkillLevel>& level, const Shared<Table_Grid>& grid, int side);

    void Start() override;

private:
    void AddLine(const Ref<Object>& parent, const std::string& text);
    void ShowSkillDesc(const Table_SkillLevel& level);

    Shared<SkillInfo> _skillInfo;
    int _currentSkillLevel = 1;
    uint64_t _pcID = 0;
    Shared<ClientPcInfo> _SelectPCInfo;
    bool _isNextPromotion = false;
    std::string _fullLinkBonusKey;
    std::vector<Common::SkillSplashRange> _listskillLeftSplashRange;
    std::vector<Common::SkillSplashRange> _listskillRightSplashRange;
};

}  // namespace corvane
