// A screen that a scene may carry while it switches: the switch's progress as a bar and a percentage, and meanwhile
// the account's core lists asked again, one after another, before its callback runs.
#pragma once

#include <string>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class ProgressBar;

class Panel_Loading : public Panel_Base {
public:
    static constexpr uint8_t kPage = 20;
    static void Describe(Binder<Panel_Loading>& b);

    Ref<ProgressBar> _progressBar;
    Ref<Label> _lblPersent;
    std::string _strSceneName;

    void SetCallback(Callback<> callback) { endCallback = std::move(callback); }
    void SceneLoading(const std::string& sceneName) { ShowScene(sceneName); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandlePakcetPcList(W2C_PCLIST& reply);
    void HandlePakcetCurrencyInfo(W2C_CURRENCY_INFO& reply);
    void HandlePakcetSquadList(W2C_SQUAD_LIST& reply);
    void HandlePakcetStageClearList(W2C_STAGECLEAR_LIST& reply);
    void HandlePakcetFreeSetList(W2C_FREESET_LIST& reply);

    Callback<> endCallback;
};

}  // namespace corvane
