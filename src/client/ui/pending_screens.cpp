#include "client/ui/pending_screens.h"

#include <algorithm>
#include <array>

#include "client/resources/prefab_loader.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_message_box.h"
#include "platform/widgets/localization.h"

namespace corvane::PendingScreens {
namespace {

constexpr int kNotReadyText = 225;

// One name a line, so that each screen leaves the list by a line of its own.
// clang-format off
constexpr std::string_view kPending[] = {
    "Panel_Friend",
    "Panel_Ranking",
};
// clang-format on

}  // namespace

bool IsPending(std::string_view name) {
    return std::ranges::find(kPending, name) != std::ranges::end(kPending);
}

void ShowNotReady() {
    const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, FirstUIRootObject());
    if (!box) return;
    box->Get<Panel_MessageBox>()->SetMessage(Localization::Get(kNotReadyText), MessageType::OK, nullptr, nullptr);
}

}  // namespace corvane::PendingScreens
