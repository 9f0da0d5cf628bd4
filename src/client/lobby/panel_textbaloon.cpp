/*
 * Builds and places a speech balloon: each text becomes a row made from a template under the grid,
 * and the whole panel is moved to where a world anchor appears on screen. Adding text never clears
 * the old rows, so they pile up until ClearText is called.
 */
#include "client/lobby/panel_textbaloon.h"

#include <algorithm>

#include "client/resources/resource_manager.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Textbaloon);

void Panel_Textbaloon::Describe(Binder<Panel_Textbaloon>& b) {
    b.FIELD(_goTalkWrapper).FIELD(_grid);
}

void Panel_Textbaloon::Start() {
    SetInstance(Ref<Panel_Textbaloon>(this));
}

void Panel_Textbaloon::ClearText() {
    _grid->GetObject()->DestroyChildren();
}

void Panel_Textbaloon::AddText(const std::string& talk) {
    const Shared<Template> row = ResourceManager::LoadUIPrefab(kRowTemplate);
    Require(row, "The balloon's row template is missing");
    const Ref<Object> line = row->Instantiate(_grid->GetObject());
    const Ref<Label> label = line->GetInChildren<Label>(Search::All);
    label->Markup = false;
    // A notice of two lines (a crew member's name over her news) keeps a line's size of type: its row grows to hold
    // both rather than shrinking them into one line's height.
    if (const auto lines = 1 + std::ranges::count(talk, '\n'); lines > 1) {
        // One '\n' counts as two lines, so a label 20 high becomes 40; its width stays.
        label->SetSize({label->Size().x, label->Size().y * static_cast<float>(lines)});
    }
    label->SetText(talk);
    _grid->RepositionNow = true;
}

void Panel_Textbaloon::SetPos(const Ref<Object>& anchor) {
    const Ref<Camera> world = Camera::Main();
    const Ref<Camera> interface = GetObject()->GetInParent<Camera>();
    if (!world || !interface) return;
    // Screen coordinates are the common ground between the two cameras, so the anchor goes from
    // world to screen and from there to interface space.
    const Vec3 onScreen = world->WorldToScreenPoint(anchor->Position());
    const Vec3 there = interface->ScreenToWorldPoint(onScreen);
    // Only x and y follow the anchor; the panel keeps its own depth.
    GetObject()->SetPosition({there.x, there.y, GetObject()->Position().z});
    Vec3 local = GetObject()->LocalPosition();
    // The ceiling is in local units, so it is tested after the move: a local y of 75 becomes 60.
    if (local.y > kCeiling) {
        local.y = kCeiling;
        GetObject()->SetLocalPosition(local);
    }
}

}  // namespace corvane
