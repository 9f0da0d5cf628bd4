// Two small pieces that a world screen may put on its template: UIChapterStageFind, a stage marker with a leader's
// picture and a status line, and UIWorldDropItemTooltip, which hands the toolkit's show and hide of a tooltip over its
// object to a callback. The chapter panel uses the exploration block instead of the marker, and no screen sets the
// tooltip's callback yet.
#pragma once

#include <string_view>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Image;
class Label;
class Picture;

class UIChapterStageFind : public Component {
public:
    static void Describe(Binder<UIChapterStageFind>& b);

    Ref<Image> _sprLeader;
    Ref<Picture> _texLeader;
    Ref<Label> _lblStatus;

    // The character icon of that name, from the characters' icon pictures.
    void SetLeaderIcon(std::string_view textureName);
    void SetStatus(std::string_view status);
};

class UIWorldDropItemTooltip : public Component, public PointerHandler {
public:
    static void Describe(Binder<UIWorldDropItemTooltip>& b);

    void SetCallbackTooltip(Callback<void(bool)> callback) { callbackTooltip = std::move(callback); }
    void OnTooltip(bool show) override;

    Callback<void(bool)> callbackTooltip;
};

}  // namespace corvane
