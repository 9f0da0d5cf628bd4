#include "client/lobby/lobby_backdrop_view.h"

#include <map>

#include "client/resources/resource_manager.h"
#include "client/tables/model/general_rows.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/still_picture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// The size the background templates are drawn at.
constexpr Vec2 kBackdropSize{1920, 1080};

// The stills, by template and width in pixels. They are small and drawing one reads every layer's art, so they are
// kept: a list opened again shows them at once.
std::map<std::pair<std::string, int>, Shared<RenderTexture>>& Stills() {
    static auto& stills = *new std::map<std::pair<std::string, int>, Shared<RenderTexture>>;
    return stills;
}

const FrameHook kForgetStills(Phase::Reset, [] { Stills().clear(); });

Shared<RenderTexture> StillOf(const std::string& name, int pixelsWide) {
    Shared<RenderTexture>& kept = Stills()[{name, pixelsWide}];
    if (kept) return kept;
    const Shared<Template> prefab = ResourceManager::LoadModel(BundleNames::LobbyBackground, name);
    if (!prefab) return nullptr;
    const int pixelsHigh = static_cast<int>(pixelsWide * kBackdropSize.y / kBackdropSize.x + 0.5f);
    kept = DrawStillPicture(prefab, kBackdropSize.y, pixelsWide, pixelsHigh);
    return kept;
}

void ShowStill(const Ref<Object>& frame, const std::string& name, float width) {
    const UIRoot* root = UIRoot::Of(*frame);
    const int pixelsWide = static_cast<int>(width * (root ? root->PixelsPerUnit() : 1) + 0.5f);
    const Shared<RenderTexture> still = StillOf(name, pixelsWide);
    if (!still) return;
    const Ref<Object> holder = Object::Create(name, frame);
    holder->SetLayer(frame->Layer());
    const Ref<Picture> picture = holder->Add<Picture>();
    picture->Art = still;
    picture->SetSize(kBackdropSize * (width / kBackdropSize.x));
}

}  // namespace

void ShowLobbyBackdrop(const Ref<Object>& frame, const Table_LobbyBG* row, float width) {
    frame->DestroyChildren();
    if (row) ShowStill(frame, row->BG_Texture, width);
}

}  // namespace corvane
