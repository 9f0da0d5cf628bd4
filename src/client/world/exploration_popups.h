// The two popups of an exploration's end: the question before one is cancelled, and what a collected one brought
// home, with the squad leader standing beside the haul.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Camera;
class Image;
class Label;
class Picture;
class RenderTexture;
struct ClientPcInfo;
struct ExplorationRewardResult;

// Knows nothing of explorations: it runs one of its opener's two actions, once. Closing it any other way counts as
// OK, which goes on exploring.
class Panel_ExplorationCancel : public Panel_Base {
public:
    static void Describe(Binder<Panel_ExplorationCancel>& b);
    static constexpr std::string_view kTemplate = "Panel_ExplorationCancel";
    using MessageDialogCallBack = Callback<>;

    MessageDialogCallBack eventOKYesCallback;
    MessageDialogCallBack eventNoCancelCallback;

    void SetMessage(MessageDialogCallBack ok, MessageDialogCallBack cancel);
    void Start() override;
    void OnDestroy() override;
    void Click_OK();
    void Click_Cancel();
};

// Metal, nutrient and power gained, the ticket items, the squad's number and the leader's figure. Exactly one of the
// opener's two actions runs, once; closing it by the back key runs the stop action.
class Panel_ExplorationResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_ExplorationResult>& b);
    static constexpr std::string_view kTemplate = "Panel_ExplorationResult";

    Ref<Label> _lblMetal, _lblNutrient, _lblPower;
    std::vector<Ref<Object>> _goReward;
    std::vector<Ref<Image>> _sprReward;
    std::vector<Ref<Label>> _lblRewardAmount;
    Ref<Label> _lblSquad;
    Ref<Picture> _texImg;
    Ref<Camera> _cameraModel;
    Shared<RenderTexture> _renderTexture;
    Ref<Object> _model;
    Callback<> callbackContinue;
    Callback<> callbackStop;

    void SetExplorationResult(const ExplorationRewardResult& result, Callback<> onContinue, Callback<> onStop);
    void Start() override;
    void OnDestroy() override;
    void OnBtnExplorationContinue();
    void OnBtnExplorationStop();
    void coModeLoad(Shared<ClientPcInfo> leader);

private:
    void ShowTickets(const ExplorationRewardResult& result);
    void ShowLeader(const Ref<Object>& model);
    Shared<ClientPcInfo> _leader;
};

}  // namespace corvane
