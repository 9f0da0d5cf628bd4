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

constexpr std::array<std::string_view, 14> kPending{
    "Scene_WorkBench",
    "Scene_CharacterDetails",
    "Panel_Workbench",
    "Panel_EachStory",
    "Panel_LastStory",
    "Panel_Event",
    "Panel_Friend",
    "Panel_Mail",
    "Panel_Quest",
    "Panel_Shop",
    "Panel_ExShop",
    "Panel_Coupon",
    "Panel_CharacterBook",
    "Panel_Ranking",
};

}  // namespace

bool IsPending(std::string_view name) {
    return std::ranges::find(kPending, name) != kPending.end();
}

void ShowNotReady() {
    const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, FirstUIRootObject());
    if (!box) return;
    box->Get<Panel_MessageBox>()->SetMessage(Localization::Get(kNotReadyText), MessageType::OK, nullptr, nullptr);
}

}  // namespace corvane::PendingScreens
