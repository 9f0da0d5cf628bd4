/*
 * Registers two small components that pass on what they are given: the marker hands a texture name
 * to WorldUi and a status text to its label, and the tooltip piece hands its show flag to
 * callbackTooltip.
 */
#include "client/world/stage_markers.h"

#include "client/resources/resource_manager.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIChapterStageFind);
REGISTER_COMPONENT(UIWorldDropItemTooltip);

void UIChapterStageFind::Describe(Binder<UIChapterStageFind>& b) {
    b.OPTIONAL(_sprLeader).FIELD(_texLeader).FIELD(_lblStatus);
}

void UIChapterStageFind::SetLeaderIcon(std::string_view textureName) {
    WorldUi::SetTexture(_texLeader, BundleNames::PcInvenIcon, textureName);
}

void UIChapterStageFind::SetStatus(std::string_view status) {
    _lblStatus->SetText(status);
}

// Nothing to bind, as its one field is set from code through SetCallbackTooltip.
void UIWorldDropItemTooltip::Describe(Binder<UIWorldDropItemTooltip>&) {}

void UIWorldDropItemTooltip::OnTooltip(bool show) {
    callbackTooltip(show);
}

}  // namespace corvane
