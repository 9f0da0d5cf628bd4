#include "client/lobby/lobby_backdrop_view.h"

#include "client/resources/resource_manager.h"
#include "client/tables/model/general_rows.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

// The width the background templates are drawn at.
constexpr float kBackdropWidth = 1920;

}  // namespace

void ShowLobbyBackdrop(const Ref<Object>& frame, const Table_LobbyBG* row, float width) {
    frame->DestroyChildren();
    if (!row) return;
    const Ref<Object> backdrop =
        ResourceManager::LoadInstance(BundleNames::LobbyBackground, row->BG_Texture, frame, false);
    if (!backdrop) return;
    backdrop->SetLocalScale(Vec3(width / kBackdropWidth));
    // A preview is the picture at its own shape in its card: layers that would grow to cover a squarer or wider
    // window than the design's would spill out of it.
    for (const Ref<Picture>& layer : backdrop->GetAllInChildren<Picture>(Search::All)) layer->CoversScreen = false;
    ResourceManager::SetLayer(backdrop, frame->Layer());
}

}  // namespace corvane
