// The wave result: one row per squad character with the experience gained, the experience and HP bars, the level
// before and after and the leader and research bonuses, and below each row its skills' gains. The rows fill at once
// and their bars run as the screen's opening animation reaches them. One pooled instance serves the whole battle.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class Picture;
class ProgressBar;
class Table;
class TweenSlider;
class UITween;
struct ClientPcInfo;
struct PCExpAndLevelupInfo;
struct PCSkillExpAndLevelupInfo;
struct SkillLevelupInfo;

// The widgets of one character row, or of one skill slot below it, and the values its bars run between.
struct BattleResultRow {
    // Experience needed at a level; 0 where the tables have no row, which shows a full bar.
    using Need = std::function<int(int level)>;

    Ref<Picture> _texIcon;
    Ref<Label> _lblName, _lblLevel, _lblLevelUp, _lblHP, _lblExpAdd, _lblCurExp, _lblTotalExp, _lblAddResearch;
    Ref<Animator> _animator;
    Ref<TweenSlider> _twSliderExp, _twSliderHp;
    Ref<ProgressBar> _sliderExp;
    Ref<Object> _goExpBounsLeader, _goExpBounsETC, _goExpBounsETC1;
    Ref<Table> _tableExpBouns;
    std::vector<Ref<UITween>> _uiTweeners;
    Ref<Object> _go;
    // The arrow and the level after it: shown only where the level rose.
    Ref<Object> _goLevelRise;
    Shared<ClientPcInfo> _pcInfo;
    int64_t _beforeExp = 0, _afterExp = 0;
    int32_t _beforehp = 0, _afterhp = 0, _maxhp = 0;
    int32_t _beforeLevel = 0, _afterLevel = 0;
    Need need;
    std::string levelUpTrigger;

    void Hide();
    void Show();
    bool isActive() const;
    // Starts the gained-experience bar (and the HP bar of a character row), with the level-up when the level rose.
    void ShowEffect();
    void LevelUP();
    // Once the bar has filled, its numbers say where it stopped.
    void ShowGainedNumbers();
    void ResetTweens();
    void ShowLevels(int before, int after);
    // Before over need, as the bar shows it: full when nothing is needed.
    float Ratio(int64_t exp, int level) const;
};

struct BattleResultUserInfo : BattleResultRow {
    // Finds the row's widgets below its root.
    void LoadUI(const Ref<Object>& root);
    // The wave's gain for one character; its HP bar runs from the HP it started the wave with to what it has now.
    void SetBTResultInfo(int expOffset, int afterExp, int beforeExp, int startHp, int presentHp, int maxHp,
                         int curLevel, int levelup, const Shared<ClientPcInfo>& pcInfo, bool isLeader);
};

struct BattleResultUserSkillInfo : BattleResultRow {
    void LoadUI(const Ref<Object>& root);
    void SetBTResultInfo(const SkillLevelupInfo& skill);
};

class Panel_BattleResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_BattleResult>& b);
    static constexpr std::string_view kTemplate = "Panel_BattleResult";
    static constexpr int kSkillSlots = 5;

    // Set in the template.
    std::vector<Ref<Object>> _transUserInfo;
    std::vector<Ref<Object>> _transUserSkillInfo;
    Ref<Animator> _animator;
    std::vector<Ref<Table>> _tbExp;
    Ref<Object> _goTouchPrompt;

    std::vector<BattleResultUserInfo> _listUserInfo;
    std::map<int, std::vector<BattleResultUserSkillInfo>> _dicUserSkillInfo;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

    void SetUser(const Records<PCExpAndLevelupInfo>& gains, const Records<PCSkillExpAndLevelupInfo>& skills);
    void SkillAnim();
    void Remove(Callback<> callbackDestroy);
    void InvokeDestroy();
    // The "touch to continue" line while the result waits for the player.
    void ShowTouchPrompt(bool shown);
    // Animation events.
    void EventTrigger(int row);
    void EventTriggerSkill(int row);

private:
    void LoadRows();
    void FillSkills(int row, const PCSkillExpAndLevelupInfo& skills);
    Routine LayOutWhenShown(int row);
    Routine CloseAfterTheAnimation();

    Callback<> _callbackDestroy;
    bool _showEffect = false;
};

// On the wave result's animated part: passes its animation events to the screen and plays their sounds.
class UIRewardAnimator : public Component {
public:
    static void Describe(Binder<UIRewardAnimator>& b);

    void SetUIBattleResult(const Ref<Panel_BattleResult>& screen);
    void EventTrigger(int row);
    void EventTriggerSkill(int row);
    void SoundPlay(const std::string& clip);

private:
    Ref<Panel_BattleResult> _parentBattle;
};

}  // namespace corvane
