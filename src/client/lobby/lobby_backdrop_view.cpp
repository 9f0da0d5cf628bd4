#include "client/lobby/lobby_backdrop_view.h"

#include "client/resources/resource_manager.h"
#include "client/tables/model/general_rows.h"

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
    ResourceManager::SetLayer(backdrop, frame->Layer());
}

}  // namespace corvane
