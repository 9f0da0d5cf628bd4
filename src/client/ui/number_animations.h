// Numbers and bars that move to their new value instead of jumping: a label counting through queued targets, a bar
// gliding, a bar whose value carries a level in its whole part (each level crossed pops the level label and shows the
// gain), a label running at constant speed tinted by direction, and tweens restarted whenever their object shows.
#pragma once

#include <deque>
#include <functional>

#include "client/tables/model/enums.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/animation/ui_tween.h"

namespace corvane {

class Label;
class ProgressBar;

class TweenCount : public UITween {
public:
    static void Describe(Binder<TweenCount>& b);
    static Ref<TweenCount> Begin(const Ref<Object>& object, float duration);

    Ref<Label> uiText;
    float from = 0, to = 0;
    // Backwards, shown values round up.
    bool forward = true;
    Callback<> OnCompleteHandler;

    int Value() const;
    void SetValue(float value);
    int score() const { return static_cast<int>(to); }
    int Count() const { return static_cast<int>(_queue.size()); }
    bool IsFinish() const { return _isFinish; }
    void Init();
    void AddCount(int count) { _queue.push_back(count); }
    // The next queued target runs from the value shown.
    void Reset();
    void OnUpdate(float factor, bool finished) override;

private:
    std::deque<int> _queue;
    bool _isFinish = true;
};

class TweenSlider : public UITween {
public:
    static Ref<TweenSlider> Begin(const Ref<ProgressBar>& slider, float duration, float value);

    float from = 0, to = 0;
    Ref<ProgressBar> _slider;

    void OnUpdate(float factor, bool finished) override;
    // A bar whose glide is switched off shows its target.
    void OnDisable() override;
};

class TweenSliderCount : public UITween {
public:
    // The gain of one level of an attribute; the data store sets it.
    static std::function<double(ACTOR_ATTR_TYPE)>& StatUpValue();
    struct Labels {
        Ref<Label> use, level, dest, upPoint;
    };
    static Ref<TweenSliderCount> Begin(const Ref<ProgressBar>& slider, float duration, float value);
    static Ref<TweenSliderCount> Begin(const Ref<ProgressBar>& slider, Labels labels, float duration, float value,
                                       int currentLevel, ACTOR_ATTR_TYPE attrType, Callback<> levelChanged);

    float from = 0, to = 0;
    float currentValue = 0;
    Ref<ProgressBar> _slider;
    Labels labels;
    int currentLevel = 0;
    ACTOR_ATTR_TYPE _attrType = ACTOR_ATTR_TYPE::ATK;
    Callback<> callbackLevelChange;

    double SetUpPoint() const;
    void OnUpdate(float factor, bool finished) override;

private:
    void ShowGain(int newLevel);
};

NAMED_ENUM(NumberLabelType, uint8_t, Hp, Atk, Def, Ap, Cri, Hit, Avoid, Metal, Nut, Power, Normal);

class IncreaseNumAnim : public Component {
public:
    static void Describe(Binder<IncreaseNumAnim>& b);

    float _time = 1;
    Color _increaseColor = Color{0.5f, 1, 0.6f, 1};
    Color _decreaseColor = Color{1, 0.43f, 0.49f, 1};
    Ref<Label> _numLb;

    void StartIncreaseNumAnim(float startNum, float finalNum, NumberLabelType labelType, Callback<> callback);
    bool IsFinalNum(float number) const;
    void UpdateLb(float number);
    std::string GetViewTypeLb(float number) const;
    void Reset();
    bool IsPlaying() const { return _isPlaying; }
    void Update() override;

private:
    float _startNum = 0, _finalNum = 0, _changeNum = 0;
    bool _isPlaying = false;
    bool _increase = true;
    NumberLabelType _labelType = NumberLabelType::Normal;
    Callback<> _callback;
};

class RestartTween : public Component {
public:
    static void Describe(Binder<RestartTween>& b);

    Ref<Object> tweenTarget;

    void Play(bool forward);
    void OnFinishDestory() { GetObject()->Destroy(); }
    void OnEnable() override { Play(true); }
};

}  // namespace corvane
