// The short notice that a quest was completed, shown over a battle one at a time: its number, title, what it asks,
// its kind and how far it has come. Its template's animation calls SetDestory; two seconds later the notice goes and
// runs its end action, which shows the next one.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class ProgressBar;
struct ClientQuestInfo;

class UIQuestNoti : public Component {
public:
    static void Describe(Binder<UIQuestNoti>& b);

    Ref<Label> _lblQuestNo;
    Ref<Label> _lblQuestTitle;
    Ref<Label> _lblQuestContents;
    Ref<ProgressBar> _barIng;
    Ref<Label> _lblIng;
    Ref<Label> _lblQuestType;

    // A quest without a table row leaves the view as the template has it.
    void SetQuestNoti(const ClientQuestInfo& quest);
};

class Panel_QuestNoti : public Panel_Base {
public:
    static void Describe(Binder<Panel_QuestNoti>& b);
    static constexpr std::string_view kTemplate = "Panel_QuestNoti";

    Ref<UIQuestNoti> _questNoti;
    float _destroyTime = 2.0f;

    void Start() override;
    void SetQuestNoti(const ClientQuestInfo& quest, Callback<> end);
    void SetDestory();

private:
    // Ends the notice; the end action runs once.
    void End();

    Callback<> callbackEnd;
};

}  // namespace corvane
