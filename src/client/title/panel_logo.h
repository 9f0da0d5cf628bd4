// The first screen: the studio's mark fades in and out, then the age-rating notice stands for three seconds before
// the title takes over.
#pragma once

#include "client/app/scene_base.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Widget;

class Panel_Logo : public Panel_Base, public FinishNotifier {
public:
    static constexpr float kRatingSeconds = 3;
    static void Describe(Binder<Panel_Logo>& b);

    Ref<Widget> _texLogo;

    void SetCallback(Callback<> callback) { eventCallback = std::move(callback); }
    void SetOnFinished(Callback<> finished) override { SetCallback(std::move(finished)); }

    void Start() override;
    // The template's presentation calls it when it has played.
    void OnFinished();

private:
    Callback<> eventCallback;
};

}  // namespace corvane
