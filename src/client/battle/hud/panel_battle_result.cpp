/*
 * Fills the result screen of a battle wave with each character's gains in experience, levels, HP
 * and skills, then plays them as moving bars. SetUser writes the starting values into the rows;
 * nothing moves until animation events, passed on by UIRewardAnimator, reach EventTrigger for a
 * character and EventTriggerSkill for its skills. Both kinds of row share the logic of
 * BattleResultRow and differ in the need function, which tells how much experience a level takes,
 * and in the widgets they find. Remove starts the closing animation, and InvokeDestroy ends it by
 * running the stored callback and giving the screen back to the pool. Since an instance can be
 * used again, SetUser hides and refills the rows, and OnEnable resets the flag that blocks
 * EventTrigger.
 */
#include "client/battle/hud/panel_battle_result.h"

#include <cmath>

#include "client/app/game_sound_manager.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_records.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/number_animations.h"
#include "client/webapi/model/research_records.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_BattleResult);
REGISTER_COMPONENT(UIRewardAnimator);

namespace {

// Length of one run of a bar. A row that gained a level makes two runs, so its experience takes
// twice this, 3 seconds.
constexpr float kBarSeconds = 1.5f;
// Key of the delayed close call: CloseAfterTheAnimation queues it and InvokeDestroy cancels it, so
// both must use the same text.
constexpr std::string_view kCloseCall = "InvokeDestroy";

// Gives null both when no descendant has the name and when the one found lacks the component. The
// rows keep such nulls, and the helpers below skip them, so a template may leave pieces out.
template <class T>
Ref<T> Find(const Ref<Object>& root, std::string_view name) {
    const Ref<Object> found = root->FindDescendant(name);
    return found ? found->Get<T>() : nullptr;
}

Ref<Object> FindObject(const Ref<Object>& root, std::string_view name) {
    return root->FindDescendant(name);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowObject(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Sets the range before rewinding, so that the run starts at the new from. Without a tween nothing
// runs and done is not called.
void Run(const Ref<TweenSlider>& tween, float from, float to, Callback<> done = nullptr) {
    if (!tween) return;
    tween->from = from;
    tween->to = to;
    tween->Duration = kBarSeconds;
    // Assigned on each run, even when done is null, so a callback left by an earlier run of the
    // same tween cannot fire again.
    tween->Completed = std::move(done);
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Places the bar without playing it. The tween is only the way to the bar, which sits on the same
// object.
void SetBar(const Ref<TweenSlider>& tween, float value) {
    if (!tween) return;
    if (const Ref<ProgressBar> bar = tween->GetObject()->Get<ProgressBar>()) bar->SetValue(value, false);
}

// The need function of the skill rows. It takes the level alone, so all skills share one scale,
// unlike characters, whose need also depends on their grade.
int SkillNeed(int level) {
    return Common::Tables().GetSkillExpRequire(std::to_string(level), level);
}

}  // namespace

void BattleResultRow::Hide() {
    ShowObject(_go, false);
}

void BattleResultRow::Show() {
    ShowObject(_go, true);
}

// EventTrigger and EventTriggerSkill use this to pass over rows that SetUser left hidden. A row
// without an object counts as hidden.
bool BattleResultRow::isActive() const {
    return _go && _go->IsActiveSelf();
}

void BattleResultRow::ResetTweens() {
    for (const Ref<UITween>& tween : _uiTweeners) {
        if (tween) tween->ResetToBeginning();
    }
}

float BattleResultRow::Ratio(int64_t exp, int level) const {
    // A row whose need function is not set yet counts as needing nothing, so need has to be
    // assigned before the first call.
    const int needed = need ? need(level) : 0;
    // A level that needs nothing is full, never a division by zero.
    if (needed <= 0) return 1;
    // With 30 of 120 this gives 0.25. The result is not clamped: experience above the need gives
    // more than 1.
    return static_cast<float>(exp) / static_cast<float>(needed);
}

// Without a new level the bar runs once, from the old share to the new one. With one it first
// fills up, and LevelUP then runs it again from zero. Going from 30 of 100 at level 2 to 50 of 200
// at level 3, it runs from 0.3 to 1 and then from 0 to 0.25. Several levels gained at once still
// make just these two runs.
void BattleResultRow::ShowEffect() {
    const bool levelled = _beforeLevel != _afterLevel;
    const float start = Ratio(_beforeExp, _beforeLevel);
    const float end = levelled ? 1 : Ratio(_afterExp, _beforeLevel);
    // The callbacks hold a bare pointer to this row, so it must not move in its vector while a
    // tween plays. The vectors grow only in LoadRows, before an effect can start.
    Run(_twSliderExp, start, end,
        levelled ? Callback<>(Unowned([this] { LevelUP(); })) : Callback<>(Unowned([this] { ShowGainedNumbers(); })));
    if (_maxhp > 0 && _twSliderHp) {
        Run(_twSliderHp, static_cast<float>(_beforehp) / static_cast<float>(_maxhp),
            static_cast<float>(_afterhp) / static_cast<float>(_maxhp));
    }
}

// Second half of ShowEffect for a row that rose. The plain bar is emptied as well, because its old
// share belonged to the level just left.
void BattleResultRow::LevelUP() {
    ShowObject(_lblExpAdd ? _lblExpAdd->GetObject() : nullptr, true);
    if (_animator && !levelUpTrigger.empty()) _animator->SetTrigger(levelUpTrigger);
    if (_sliderExp) _sliderExp->SetValue(0, false);
    Run(_twSliderExp, 0, Ratio(_afterExp, _afterLevel), Unowned([this] { ShowGainedNumbers(); }));
}

// "Lv. 2 > 3" for a level that rose, "Lv. 2" alone for one that stayed.
void BattleResultRow::ShowLevels(int before, int after) {
    SetText(_lblLevel, std::to_string(before));
    SetText(_lblLevelUp, std::to_string(after));
    ShowObject(_goLevelRise, after != before);
}

// Runs when the last experience run ends and replaces the starting numbers with the final ones,
// measured against the new level: 50 of 200 reads 25%. Skill rows have neither label, so nothing
// changes there.
void BattleResultRow::ShowGainedNumbers() {
    SetText(_lblCurExp, std::to_string(static_cast<int>(std::lround(Ratio(_afterExp, _afterLevel) * 100))) + "%");
    if (need) SetText(_lblTotalExp, std::to_string(_afterExp) + " / " + std::to_string(need(_afterLevel)));
}

void BattleResultUserInfo::LoadUI(const Ref<Object>& root) {
    _go = root;
    _texIcon = Find<Picture>(root, "CHAIcon_01");
    _lblName = Find<Label>(root, "name_label");
    _lblLevel = Find<Label>(root, "LVcount_label");
    _lblLevelUp = Find<Label>(root, "LVcount_label_up");
    _goLevelRise = FindObject(root, "levelRise");
    _lblHP = Find<Label>(root, "HP_label");
    _animator = Find<Animator>(root, "CHA_info");
    _lblExpAdd = Find<Label>(root, "EXP_add");
    _lblCurExp = Find<Label>(root, "EXP_label");
    _lblTotalExp = Find<Label>(root, "EXP_totallabel");
    _twSliderExp = Find<TweenSlider>(root, "EXP_bar_fill_add");
    _twSliderHp = Find<TweenSlider>(root, "HP_bar_fill");
    _sliderExp = Find<ProgressBar>(root, "EXP_bar_fill");
    _lblAddResearch = Find<Label>(root, "lblAddReserarch");
    _goExpBounsLeader = FindObject(root, "EXP_bouns_leader");
    _goExpBounsETC = FindObject(root, "EXP_bouns_ETC");
    _goExpBounsETC1 = FindObject(root, "EXP_bouns_ETC_1");
    _tableExpBouns = Find<Table>(root, "tableExpBouns");
    _uiTweeners = root->GetAllInChildren<UITween>(Search::All);
    levelUpTrigger = "UI_reward_EXP_info_levelUp";
}

// Shows the state before the gain and stores both ends for ShowEffect. curLevel is the level
// before the wave and levelup the level after it, not the number of levels gained.
void BattleResultUserInfo::SetBTResultInfo(int expOffset, int afterExp, int beforeExp, int startHp, int presentHp,
                                           int maxHp, int curLevel, int levelup, const Shared<ClientPcInfo>& pcInfo,
                                           bool isLeader) {
    // Rewinding comes first, so that the bar values set further down are the last ones written.
    ResetTweens();
    const int grade = pcInfo->PCTable() ? pcInfo->PCTable()->StartGrade : 0;
    // Must be set before the Ratio call below: on a reused row the old function would still
    // measure by the previous character's grade. The grade is captured by value, so the function
    // does not depend on pcInfo.
    need = [grade](int level) { return Common::Tables().GetMaxExp(level, grade); };
    _pcInfo = pcInfo;
    if (_texIcon && pcInfo->CurrentSkin()) {
        ShowIcon(*_texIcon, BundleNames::TurnBarIcon, pcInfo->CurrentSkin()->PCTbarIconID);
    }
    SetText(_lblExpAdd, Common::ConvertCommaNumber(expOffset));
    _beforeExp = beforeExp;
    _afterExp = afterExp;
    _beforehp = startHp;
    _afterhp = presentHp;
    _maxhp = maxHp;
    _beforeLevel = curLevel;
    _afterLevel = levelup;
    const float before = Ratio(beforeExp, curLevel);
    if (_sliderExp) _sliderExp->SetValue(before, false);
    SetBar(_twSliderExp, before);
    // Without a maximum the bar is shown full, and ShowEffect then leaves it alone for the same
    // reason.
    SetBar(_twSliderHp, maxHp > 0 ? static_cast<float>(startHp) / static_cast<float>(maxHp) : 1);
    ShowLevels(curLevel, levelup);
    // The HP text shows the final value at once while its bar still has to move; the experience
    // texts below start from the old values and change in ShowGainedNumbers.
    SetText(_lblHP, std::to_string(presentHp) + " / " + std::to_string(maxHp));
    SetText(_lblCurExp, std::to_string(static_cast<int>(std::lround(before * 100))) + "%");
    SetText(_lblTotalExp, std::to_string(beforeExp) + " / " + std::to_string(need(curLevel)));
    if (const Shared<Table_PC> pc = Common::Tables().GetTablePC(pcInfo->Index)) SetText(_lblName, pc->Name);
    const Shared<ResearchInfo> research = Common::Store().GetResourceSearchInfo(RESEARCH_RESULT::PC_EXP_UP);
    // The effect value is a fraction: 0.05 is handed to the text as 5. If the research is absent
    // or its value is not a number, the label is hidden, which also clears what an earlier use of
    // the row showed.
    const std::optional<double> bonus = research ? TryParse<double>(research->EffectValue) : std::nullopt;
    if (bonus && _lblAddResearch) {
        ShowObject(_lblAddResearch->GetObject(), true);
        _lblAddResearch->SetText(Localization::Format(505, Common::Demical2Point(*bonus * 100)) + "%");
    } else if (_lblAddResearch) {
        ShowObject(_lblAddResearch->GetObject(), false);
    }
    Show();
    ShowObject(_goExpBounsETC, false);
    ShowObject(_goExpBounsETC1, false);
    // The markers are hidden, never destroyed: a later wave of the pooled screen may show the leader in this row.
    // The bonus table is laid out once its row has unfolded: measured while the row is flat, it would lose its place.
    ShowObject(_goExpBounsLeader, isLeader);
}

void BattleResultUserSkillInfo::LoadUI(const Ref<Object>& root) {
    _go = root;
    _texIcon = root->Get<Picture>();
    _lblLevel = Find<Label>(root, "LV_label");
    _lblLevelUp = Find<Label>(root, "LV_UP_label");
    _goLevelRise = FindObject(root, "skillRise");
    _animator = Find<Animator>(root, "skill_LV");
    // In a skill slot the child of this name holds the gained amount, while in a character row the
    // same name is the percentage and the gain is in EXP_add.
    _lblExpAdd = Find<Label>(root, "EXP_label");
    _twSliderExp = Find<TweenSlider>(root, "skill_frame_fill_add");
    _sliderExp = Find<ProgressBar>(root, "skill_frame_fill");
    _uiTweeners = root->GetAllInChildren<UITween>(Search::All);
    need = SkillNeed;
    levelUpTrigger = "UI_reward_EXP_skill_levelUp";
}

void BattleResultUserSkillInfo::SetBTResultInfo(const SkillLevelupInfo& skill) {
    ResetTweens();
    if (const Shared<Table_Skill> row = Common::Tables().GetTableSkill(skill.SkillKeyString); row && _texIcon) {
        ShowIcon(*_texIcon, BundleNames::SkillTexture, row->SkillIconIDCircle);
    }
    SetText(_lblExpAdd, Common::ConvertCommaNumber(skill.OffsetExp));
    _beforeExp = skill.BeforeExp;
    _afterExp = skill.AfterExp;
    _beforeLevel = skill.BeforeLevel;
    _afterLevel = skill.AfterLevel;
    const float before = Ratio(skill.BeforeExp, skill.BeforeLevel);
    if (_sliderExp) _sliderExp->SetValue(before, false);
    SetBar(_twSliderExp, before);
    ShowLevels(skill.BeforeLevel, skill.AfterLevel);
    Show();
}

void Panel_BattleResult::Describe(Binder<Panel_BattleResult>& b) {
    // The skill holders and bonus tables are optional because LoadRows looks them up by name when
    // the template lists too few. The methods are bound by name for animation events, so renaming
    // one breaks the clips that call it.
    b.FIELD(_transUserInfo).OPTIONAL(_transUserSkillInfo).FIELD(_animator).OPTIONAL(_tbExp).OPTIONAL(_goTouchPrompt);
    b.METHOD(EventTrigger).METHOD(EventTriggerSkill).METHOD(InvokeDestroy);
}

void Panel_BattleResult::OnCreate() {
    LoadRows();
}

// The rows are found once per instance; a pooled instance may be filled before its first activation.
void Panel_BattleResult::LoadRows() {
    // OnCreate and SetUser both come here. The code below appends, so a second pass would double
    // the rows.
    if (!_listUserInfo.empty()) return;
    // Rows made from one piece carry their skill holder and bonus table by name.
    for (const Ref<Object>& root : _transUserInfo) {
        if (_transUserSkillInfo.size() < _transUserInfo.size()) {
            if (const Ref<Object> skills = root->FindDescendant("skills")) _transUserSkillInfo.push_back(skills);
        }
        // A table that is not found is still added as null, which keeps the index equal to the
        // row's; LayOutWhenShown checks for it.
        if (_tbExp.size() < _transUserInfo.size()) _tbExp.push_back(Find<Table>(root, "tableExpBouns"));
    }
    for (const Ref<Object>& root : _transUserInfo) _listUserInfo.emplace_back().LoadUI(root);
    for (size_t k = 0; k < _transUserSkillInfo.size(); ++k) {
        std::vector<BattleResultUserSkillInfo>& slots = _dicUserSkillInfo[static_cast<int>(k)];
        for (int n = 1; n <= kSkillSlots; ++n) {
            const Ref<Object> slot = _transUserSkillInfo[k]->FindDescendant("skill_" + std::to_string(n) + "_icon");
            if (slot) slots.emplace_back().LoadUI(slot);
        }
    }
}

void Panel_BattleResult::OnEnable() {
    _showEffect = false;
}

void Panel_BattleResult::Start() {
    Show(true, false, false);
    // Until this has run, the relays have no screen and drop their events.
    for (const Ref<UIRewardAnimator>& events : GetObject()->GetAllInChildren<UIRewardAnimator>(Search::All)) {
        events->SetUIBattleResult(this);
    }
}

void Panel_BattleResult::SetUser(const Records<PCExpAndLevelupInfo>& gains,
                                 const Records<PCSkillExpAndLevelupInfo>& skills) {
    LoadRows();
    ShowTouchPrompt(false);
    if (_animator) _animator->SetEnabled(true);
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = store.GetCurrentSquad();
    for (BattleResultUserInfo& row : _listUserInfo) row.Hide();
    for (auto& [row, slots] : _dicUserSkillInfo) {
        for (BattleResultUserSkillInfo& slot : slots) slot.Hide();
    }
    if (!squad) return;
    // An entry for a character that is not ours, or not in this squad, is passed over; the rest still show.
    int row = 0;
    // Rows are filled in the order of the gains, and row moves on only after a success. If the
    // second of three entries is passed over, the third takes row 1 and no gap is left.
    for (const Shared<PCExpAndLevelupInfo>& gain : gains) {
        if (row >= static_cast<int>(_listUserInfo.size())) break;
        if (!gain) continue;
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(gain->PCID);
        if (!pc || Common::GetSquadSlotNumber(*squad, gain->PCID) == -1) continue;
        // A failure costs only this character: its row is hidden again and offered to the next
        // entry.
        try {
            _listUserInfo[row].SetBTResultInfo(gain->OffsetExp, gain->AfterExp, gain->BeforeExp, gain->BeforeHP,
                                               gain->AfterHP, pc->MaxHP, gain->BeforeLevel, gain->AfterLevel, pc,
                                               squad->LeaderPCID == pc->PCId);
            // Skills are matched by character id, not by position, as the two lists need not run
            // in the same order. A character without an entry keeps its slots hidden.
            const auto found = std::ranges::find_if(
                skills, [&](const Shared<PCSkillExpAndLevelupInfo>& s) { return s && s->PCID == gain->PCID; });
            if (found != skills.end()) FillSkills(row, **found);
        } catch (const std::exception& error) {
            LogWarning("The wave result leaves out character {}: {}", gain->PCID, error.what());
            _listUserInfo[row].Hide();
            continue;
        }
        ++row;
    }
    for (size_t i = 0; i < _tbExp.size() && i < _transUserInfo.size(); ++i) {
        StartRoutine(LayOutWhenShown(static_cast<int>(i)));
    }
}

// Expects the slots to be hidden already, as SetUser does, since it shows only those it fills.
// Skills beyond the number of slots are dropped.
void Panel_BattleResult::FillSkills(int row, const PCSkillExpAndLevelupInfo& skills) {
    const auto slots = _dicUserSkillInfo.find(row);
    if (slots == _dicUserSkillInfo.end()) return;
    size_t slot = 0;
    for (const Shared<SkillLevelupInfo>& skill : skills.SkillInfo) {
        if (slot >= slots->second.size()) break;
        const Shared<Table_Skill> table = skill ? Common::Tables().GetTableSkill(skill->SkillKeyString) : nullptr;
        // A skill without a row, or one that is not on the skill bar, is passed over.
        if (!table || table->SkillSlotType > Const::SKILLSLOTMAX) continue;
        slots->second[slot++].SetBTResultInfo(*skill);
    }
}

Routine Panel_BattleResult::LayOutWhenShown(int row) {
    // Measured while the row still unfolds, the table would place its markers by the row's passing scale.
    while (_transUserInfo[row] && std::abs(_transUserInfo[row]->LocalScale().y - 1) > 1e-3f) co_await NextFrame();
    if (_tbExp[row]) _tbExp[row]->Reposition();
}

void Panel_BattleResult::SkillAnim() {
    if (_animator) _animator->SetTrigger("UI_reward_skill_open");
}

void Panel_BattleResult::EventTrigger(int row) {
    // The row number comes from an animation event, so it is checked against the rows that exist.
    // Once skills have been triggered, this does nothing until the screen is enabled again.
    if (_showEffect || row < 0 || row >= static_cast<int>(_listUserInfo.size())) return;
    if (_listUserInfo[row].isActive()) _listUserInfo[row].ShowEffect();
}

void Panel_BattleResult::EventTriggerSkill(int row) {
    if (const auto slots = _dicUserSkillInfo.find(row); slots != _dicUserSkillInfo.end()) {
        for (BattleResultUserSkillInfo& slot : slots->second) {
            if (slot.isActive()) slot.ShowEffect();
        }
    }
    // Set even when the row has no slots. It holds back EventTrigger for all rows, but not further
    // calls of this method, so the skills of other rows can still play.
    _showEffect = true;
}

void Panel_BattleResult::ShowTouchPrompt(bool shown) {
    ShowObject(_goTouchPrompt, shown);
}

// The callback is only stored here; it runs in InvokeDestroy, once the closing animation has had
// its time.
void Panel_BattleResult::Remove(Callback<> callbackDestroy) {
    ShowTouchPrompt(false);
    if (_animator) _animator->SetTrigger("UI_reward_EXP_close");
    _callbackDestroy = std::move(callbackDestroy);
    StartRoutine(CloseAfterTheAnimation(), "CloseAfterTheAnimation");
}

Routine Panel_BattleResult::CloseAfterTheAnimation() {
    // The length is read only after the frame has ended and the next has begun, giving the
    // animator time to act on the close trigger set in Remove. Without an animator the delay is 0.
    co_await EndOfFrame();
    co_await NextFrame();
    CallAfter(kCloseCall, _animator ? _animator->Length() : 0, [this] { InvokeDestroy(); });
}

void Panel_BattleResult::InvokeDestroy() {
    // This method can be reached by an animation event as well as by the delayed call. Cancelling
    // keeps a pending call from closing the screen again after it went back to the pool.
    CancelCall(kCloseCall);
    // The member is emptied before the callback runs, so a second pass cannot call it twice. The
    // callback runs while the screen still exists.
    const Callback<> done = std::exchange(_callbackDestroy, nullptr);
    if (done) done();
    // Destroying is the fallback for when there is no pool or the pool does not take the object.
    if (const Ref<ObjectPoolsUI> pools = ObjectPoolsUI::Instance(); pools && pools->Despawn(GetObject())) return;
    GetObject()->Destroy();
}

void UIRewardAnimator::Describe(Binder<UIRewardAnimator>& b) {
    b.METHOD(EventTrigger).METHOD(EventTriggerSkill).METHOD(SoundPlay);
}

void UIRewardAnimator::SetUIBattleResult(const Ref<Panel_BattleResult>& screen) {
    _parentBattle = screen;
}

void UIRewardAnimator::EventTrigger(int row) {
    if (_parentBattle) _parentBattle->EventTrigger(row);
}

void UIRewardAnimator::EventTriggerSkill(int row) {
    if (_parentBattle) _parentBattle->EventTriggerSkill(row);
}

void UIRewardAnimator::SoundPlay(const std::string& clip) {
    // An animation event without a clip name plays nothing.
    if (clip.empty()) return;
    GameSoundManager::Instance()->PlaySFXUI(GameSoundManager::Instance()->LoadAudioSFX(clip));
}

}  // namespace corvane
