/*
 * Animates numbers and bars towards a target. The tween classes are set up through Started, which
 * reuses the tween already on the object, and then write their label or bar from OnUpdate;
 * IncreaseNumAnim instead advances itself in Update at a fixed speed. TweenCount and
 * TweenSliderCount read numbers back from label text, so the labels are part of their state and
 * must hold plain integers. One-time completion callbacks are taken out of their field before they
 * are called, so a callback may install its successor.
 */
#include "client/ui/number_animations.h"

#include <charconv>
#include <cmath>

#include "platform/base/number_format.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(TweenCount);
REGISTER_COMPONENT(TweenSlider);
REGISTER_COMPONENT(TweenSliderCount);
REGISTER_COMPONENT(IncreaseNumAnim);
REGISTER_COMPONENT(RestartTween);

namespace {

std::optional<int> ReadInt(const Ref<Label>& label) {
    if (!label) return std::nullopt;
    const std::string& text = label->Text();
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer: "-5" is read, while "1,250", "+5", "12%" and an empty
    // text give nothing.
    if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Starts a tween of kind T on `object`: at once to its end when there is no time.
template <class T>
Ref<T> Started(const Ref<Object>& object, float duration, auto&& setUp) {
    // One tween of each kind lives on an object, so starting again takes over the running one
    // along with any fields setUp leaves alone.
    const Ref<T> tween = object->GetOrAdd<T>();
    // The end points must be in place before Restart sets the tween going.
    setUp(*tween);
    tween->Duration = std::max(duration, 0.0f);
    tween->Restart(tween->Duration);
    return tween;
}

}  // namespace

void TweenCount::Describe(Binder<TweenCount>& b) {
    b.OPTIONAL(uiText).OPTIONAL(forward);
}

Ref<TweenCount> TweenCount::Begin(const Ref<Object>& object, float duration) {
    return Started<TweenCount>(object, duration, [&object](TweenCount& tween) { tween.uiText = object->Get<Label>(); });
}

int TweenCount::Value() const {
    return ReadInt(uiText).value_or(0);
}

void TweenCount::SetValue(float value) {
    if (!uiText) return;
    // Either way a count reaches its target only at the end: at 7.3 a count from 5 up to 10 shows
    // 7, and with forward off a count from 10 down to 5 shows 8.
    uiText->SetPlainText(std::to_string(static_cast<int>(forward ? value : std::ceil(value))));
}

void TweenCount::Init() {
    from = to = 0;
    if (uiText) uiText->SetPlainText("0");
    _isFinish = true;
    _queue.clear();
}

// Targets wait in the queue until this is called; after that each finished run calls it again.
// With "3" shown and 8 queued it runs from 3 to 8; with an empty queue score() falls back to the
// value shown.
void TweenCount::Reset() {
    from = static_cast<float>(Value());
    if (_queue.empty()) {
        to = from;
        return;
    }
    to = static_cast<float>(_queue.front());
    _queue.pop_front();
    _isFinish = false;
    Restart(Duration);
}

void TweenCount::OnUpdate(float factor, bool finished) {
    SetValue((1 - factor) * from + factor * to);
    if (!finished) return;
    _isFinish = true;
    if (_queue.empty()) {
        // The handler runs only once the queue is drained, and before Reset, so counts it adds are
        // picked up at once.
        const Callback<> done = std::exchange(OnCompleteHandler, nullptr);
        done();
    }
    Reset();
}

Ref<TweenSlider> TweenSlider::Begin(const Ref<ProgressBar>& slider, float duration, float value) {
    if (!slider) return nullptr;
    return Started<TweenSlider>(slider->GetObject(), duration, [&slider, value](TweenSlider& tween) {
        // Starting from the bar's present value lets a new target take over in mid-glide without a
        // jump.
        tween.from = slider->Value();
        tween.to = value;
        tween._slider = slider;
    });
}

void TweenSlider::OnUpdate(float factor, bool) {
    if (!_slider) _slider = GetObject()->Get<ProgressBar>();
    if (_slider) _slider->SetValue(Lerp(from, to, Clamp01(factor)), false);
}

void TweenSlider::OnDisable() {
    UITween::OnDisable();
    // Writes the end value, since no further update will come while the tween is off.
    OnUpdate(1, true);
}

std::function<double(ACTOR_ATTR_TYPE)>& TweenSliderCount::StatUpValue() {
    // The function object is never deleted, so the reference stays valid even during program
    // shutdown. It is empty until assigned, and SetUpPoint then gives 0.
    static auto& lookup = *new std::function<double(ACTOR_ATTR_TYPE)>;
    return lookup;
}

Ref<TweenSliderCount> TweenSliderCount::Begin(const Ref<ProgressBar>& slider, float duration, float value) {
    return Started<TweenSliderCount>(slider->GetObject(), duration, [&slider, value](TweenSliderCount& tween) {
        // The start comes from currentValue because the bar holds only the fraction and has lost
        // the level. Labels and callback from an earlier call of the longer overload stay in use.
        tween.from = tween.currentValue;
        tween.to = value;
        tween._slider = slider;
    });
}

Ref<TweenSliderCount> TweenSliderCount::Begin(const Ref<ProgressBar>& slider, Labels labels, float duration,
                                              float value, int currentLevel, ACTOR_ATTR_TYPE attrType,
                                              Callback<> levelChanged) {
    return Started<TweenSliderCount>(slider->GetObject(), duration, [&](TweenSliderCount& tween) {
        tween.from = tween.currentValue;
        tween.to = value;
        tween._slider = slider;
        tween.labels = std::move(labels);
        // The level that gains are counted from; it stays fixed while the shown level moves.
        tween.currentLevel = currentLevel;
        tween._attrType = attrType;
        tween.callbackLevelChange = std::move(levelChanged);
    });
}

double TweenSliderCount::SetUpPoint() const {
    return StatUpValue() ? StatUpValue()(_attrType) : 0;
}

void TweenSliderCount::OnUpdate(float factor, bool) {
    if (!_slider) _slider = GetObject()->Get<ProgressBar>();
    currentValue = Lerp(from, to, Clamp01(factor));
    // The whole part is the level and the rest fills the bar: 4.3 shows level 4 and a bar at 0.3,
    // and exactly 5 shows level 5 with an empty bar.
    if (_slider) _slider->SetValue(currentValue - std::floor(currentValue), false);
    if (!labels.level) return;
    const int newLevel = static_cast<int>(std::floor(currentValue));
    // The old level must be read before the label is overwritten. A text that is not an integer
    // counts as no change.
    const int oldLevel = ReadInt(labels.level).value_or(newLevel);
    labels.level->SetPlainText(std::to_string(newLevel));
    if (newLevel != oldLevel) {
        if (const Ref<TweenScale> pop = labels.level->GetObject()->Get<TweenScale>()) {
            pop->ResetToBeginning();
            pop->PlayForward();
        }
        ShowGain(newLevel);
        if (const std::optional<int> used = ReadInt(labels.use)) {
            // The difference may span several levels or be negative: going from 3 to 6 in one
            // update turns 10 into 13, and the callback still runs once.
            labels.use->SetPlainText(std::to_string(*used + newLevel - oldLevel));
        }
        callbackLevelChange();
    }
    // The level and dest labels take turns: once their texts match, dest shows in place of level.
    const bool reached = labels.dest && labels.dest->Text() == labels.level->Text();
    labels.level->GetObject()->SetActive(!reached);
    if (labels.dest) labels.dest->GetObject()->SetActive(reached);
}

void TweenSliderCount::ShowGain(int newLevel) {
    if (!labels.upPoint) return;
    const double gain = (newLevel - currentLevel) * SetUpPoint();
    // The gain shows whenever there is one, and hides when it comes back to nothing.
    labels.upPoint->GetObject()->SetActive(gain != 0);
    // These attributes are kept as fractions and shown as percentages: two levels at 0.015 each
    // give "+3%".
    const bool share =
        _attrType == ACTOR_ATTR_TYPE::EVADE || _attrType == ACTOR_ATTR_TYPE::CRI || _attrType == ACTOR_ATTR_TYPE::APPLY;
    labels.upPoint->SetPlainText(share ? "+" + FormatNumber(gain * 100, "0.#") + "%"
                                       : "+" + FormatNumber(gain, "0.##########"));
}

void IncreaseNumAnim::Describe(Binder<IncreaseNumAnim>& b) {
    b.OPTIONAL(_time).OPTIONAL(_increaseColor).OPTIONAL(_decreaseColor).FIELD(_numLb);
}

void IncreaseNumAnim::StartIncreaseNumAnim(float startNum, float finalNum, NumberLabelType labelType,
                                           Callback<> callback) {
    _increase = startNum <= finalNum;
    if (startNum != finalNum) _numLb->SetColor(_increase ? _increaseColor : _decreaseColor);
    _startNum = startNum;
    _finalNum = finalNum;
    // Change per second: from 100 to 250 with a _time of 1 it is 150. Equal numbers keep the
    // label's colour and finish on the next Update.
    _changeNum = (finalNum - startNum) / _time;
    _labelType = labelType;
    _isPlaying = true;
    _callback = std::move(callback);
}

bool IncreaseNumAnim::IsFinalNum(float number) const {
    // The test depends on direction, because a frame's step usually jumps past the target instead
    // of landing on it.
    return _increase ? number >= _finalNum : number <= _finalNum;
}

void IncreaseNumAnim::Update() {
    if (!_isPlaying) return;
    _startNum += _changeNum * Time::Delta();
    UpdateLb(_startNum);
}

void IncreaseNumAnim::UpdateLb(float number) {
    if (!IsFinalNum(number)) {
        _numLb->SetPlainText(GetViewTypeLb(number));
        return;
    }
    _isPlaying = false;
    // The target is written, not the overshoot: a step to 252.4 on the way to 250 shows 250.
    _numLb->SetPlainText(GetViewTypeLb(_finalNum));
    const Callback<> done = std::exchange(_callback, nullptr);
    done();
}

std::string IncreaseNumAnim::GetViewTypeLb(float number) const {
    switch (_labelType) {
        case NumberLabelType::Ap: return FormatNumber(number, "0.##");
        case NumberLabelType::Cri:
        case NumberLabelType::Hit:
        // The number is already in percent and only gets the sign, unlike the gain in ShowGain,
        // which is multiplied by 100.
        case NumberLabelType::Avoid: return FormatNumber(number, "0.##") + "%";
        default: return FormatNumber(std::trunc(number), "#,0");
    }
}

// Stops without calling the callback and leaves the label's last text standing.
void IncreaseNumAnim::Reset() {
    _startNum = _finalNum = _changeNum = 0;
    _isPlaying = false;
}

void RestartTween::Describe(Binder<RestartTween>& b) {
    b.OPTIONAL(tweenTarget).METHOD(OnFinishDestory);
}

void RestartTween::Play(bool forward) {
    const Ref<Object> target = tweenTarget ? tweenTarget : GetObject();
    for (const Ref<UITween>& tween : target->GetAllInChildren<UITween>()) {
        // The target is switched on only if a tween was found in it.
        if (!target->IsActiveSelf()) target->SetActive(true);
        // Each tween is put at its start first, so one stopped halfway does not resume from there.
        tween->Sample(0, false);
        tween->Play(forward);
    }
}

}  // namespace corvane
