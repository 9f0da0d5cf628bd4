// The content that the build compiled, loaded as the game loads it: every template of every bundle comes up and draws
// without an error, a popup shown with the dimmer darkens the screen once, and every bundle matches its line of the
// manifest.
#include <gmock/gmock.h>

#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "platform/base/json_value.h"
#include "platform/base/zip_archive.h"
#include "platform/engine/core/template.h"
#include "platform/services/services.h"
#include "platform/widgets/controls/shade.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";

class CompiledContentTest : public WidgetTest {
protected:
    // The bundles as the bundle server offers them, by name.
    static std::map<std::string, std::string> ServedBundles() {
        std::map<std::string, std::string> bundles;
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            bundles[entry.path().filename().string()] = *ReadFile(entry.path());
        }
        return bundles;
    }
    // Every bundle loaded, the built-in one first, with the device's services started: screens such as the title
    // start their work as they come up, as they would in the game.
    std::vector<Shared<Bundle>> LoadAll() {
        Services::StartDesktop({}, data.Location());
        std::vector<Shared<Bundle>> bundles{Assets::BuiltIn()};
        for (const auto& [name, bytes] : ServedBundles()) {
            if (name == "Linux.bundle") continue;
            bundles.push_back(Bundle::FromArchive(name, bytes));
            Assets::Add(bundles.back());
        }
        return bundles;
    }
    // The see-through dark layers over the whole screen under `top`, itself included, leaving out `other` and the
    // popups and wait overlays opened over it, which bring their own. A full screen's backdrop is its own
    // background, not a dimmer.
    static int DarkLayers(const Ref<Object>& top, const Ref<Object>& other = nullptr) {
        const Rect screen{Vec2(0), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
        int layers = 0;
        Refs<Object> open{top};
        while (!open.empty()) {
            const Ref<Object> object = open.back();
            open.pop_back();
            if (!object->IsActive() || object == other) continue;
            if (object != top && (object->Get<Panel_Base>() || object->Get<Panel_Wait>())) continue;
            for (const Ref<Object>& child : object->Children()) open.push_back(child);
            Ref<Widget> image = object->Get<Image>();
            if (!image) image = object->Get<Shade>();
            if (!image || object->Name() == "backdrop") continue;
            const Color tint = image->GetColor();
            const Rect rect = image->ScreenRect();
            if (tint.a >= 0.3f && tint.a < 0.99f && tint.r + tint.g + tint.b < 0.75f && rect.min.x <= screen.min.x &&
                rect.min.y <= screen.min.y && rect.max.x >= screen.max.x && rect.max.y >= screen.max.y)
                ++layers;
        }
        return layers;
    }

    const TemporaryFolder data;
};

TEST_F(CompiledContentTest, EveryTemplateComesUpAndDraws) {
    const std::vector<Shared<Bundle>> bundles = LoadAll();
    int count = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        for (const std::string& name : bundle->Names<Template>()) {
            SCOPED_TRACE(name);
            const Ref<Object> instance = bundle->Load<Template>(name)->Instantiate(root->GetObject());
            // A scene's controller starts the game's own road (the logo hands over to the title); the journeys
            // play those, and here it would load scenes over the test.
            if (instance->GetInChildren<SceneBase>(Search::All)) {
                instance->DestroyNow();
                continue;
            }
            Step(2);
            CaptureScreen();
            if (instance) instance->DestroyNow();
            ++count;
        }
    }
    EXPECT_GE(count, 3) << "the content build has not run";
}

// A popup shown with the dimmer that every popup opens with brings no full-screen dimmer of its own: with two, the
// screen beside its window goes nearly black, and a popup opened over another leaves it black.
TEST_F(CompiledContentTest, APopupShownWithTheDimmerDarkensTheScreenOnce) {
    const std::vector<Shared<Bundle>> bundles = LoadAll();
    int popups = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        for (const std::string& name : bundle->Names<Template>()) {
            const Ref<Object> instance = bundle->Load<Template>(name)->Instantiate(root->GetObject());
            if (instance->GetInChildren<SceneBase>(Search::All)) {
                instance->DestroyNow();
                continue;
            }
            // Past the pop-in, which scales a dimmer of the template's own with its window.
            RunFor(0.6f);
            // Some close themselves on a start with nothing to show.
            if (!instance) continue;
            const Ref<Panel_Base> panel = instance->GetInChildren<Panel_Base>(Search::All);
            if (panel && panel->GoBackGround()) {
                ++popups;
                EXPECT_EQ(DarkLayers(panel->GoBackGround()), 1) << name << ": the standard dimmer";
                EXPECT_EQ(DarkLayers(instance, panel->GoBackGround()), 0)
                    << name << " darkens the screen under the standard dimmer's again";
            }
            instance->DestroyNow();
            Step();
        }
    }
    EXPECT_GE(popups, 10) << "the popups shown with the dimmer did not open";
}

// The equipment lists open without the standard dimmer and bring one of their own, so that the screen under them is
// darkened once, as under the crew's and the stores' lists: without it the lobby stood bright around their windows.
TEST_F(CompiledContentTest, TheEquipmentListsDarkenTheScreenUnderThemOnce) {
    const std::vector<Shared<Bundle>> bundles = LoadAll();
    // The lists and their resource bars read the account as they start.
    StoreHost host;
    const Shared<DataManager> store = DataManager::Create(host);
    store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
    Common::BindStore(*store);
    const struct Unbind {
        const DataManager& store;
        ~Unbind() { Common::ForgetStore(store); }
    } unbind{*store};
    int lists = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        for (const std::string name :
             {"Panel_ItemInventory", "Panel_ItemEquipInventory", "Panel_ItemMatInventory", "Panel_ItemWarehouse"}) {
            const Shared<Template> list = bundle->Load<Template>(name);
            if (!list) continue;
            const Ref<Object> instance = list->Instantiate(root->GetObject());
            RunFor(0.6f);
            ASSERT_TRUE(instance) << name;
            const Ref<Panel_Base> panel = instance->GetInChildren<Panel_Base>(Search::All);
            ASSERT_TRUE(panel) << name;
            EXPECT_FALSE(panel->GoBackGround()) << name;
            EXPECT_EQ(DarkLayers(instance), 1) << name;
            ++lists;
            instance->DestroyNow();
            Step();
        }
    }
    EXPECT_EQ(lists, 4);
}

TEST_F(CompiledContentTest, EveryServedBundleMatchesTheManifest) {
    std::map<std::string, std::string> bundles = ServedBundles();
    ASSERT_TRUE(bundles.contains("Linux.bundle")) << "the content build has not run";
    const ArchiveFiles manifestBundle = ReadZipArchive(bundles.at("Linux.bundle"));
    const JsonValue manifest = ParseJson(manifestBundle.at("AssetBundleManifest.json"));
    size_t listed = 0;
    for (const JsonValue& entry : manifest.Find("bundles")->Items()) {
        const std::string& name = entry.Find("name")->AsText();
        ASSERT_TRUE(bundles.contains(name)) << name;
        EXPECT_EQ(entry.Find("hash")->AsText(), Sha256Hex(bundles.at(name))) << name;
        EXPECT_EQ(entry.Find("size")->AsUnsigned(), bundles.at(name).size()) << name;
        ++listed;
    }
    EXPECT_EQ(listed + 1, bundles.size()) << "a served bundle is missing from the manifest";
}

}  // namespace
}  // namespace corvane
