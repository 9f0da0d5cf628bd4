// The content that the build compiled, loaded as the game loads it: every template of every bundle comes up and draws
// without an error, and every bundle matches its line of the manifest.
#include <gmock/gmock.h>

#include "client/app/scene_base.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "platform/base/json_value.h"
#include "platform/base/zip_archive.h"
#include "platform/engine/core/template.h"
#include "platform/services/services.h"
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
};

TEST_F(CompiledContentTest, EveryTemplateComesUpAndDraws) {
    // Screens such as the title start the device's services' work as they come up, as they would in the game.
    const TemporaryFolder data;
    Services::StartDesktop({}, data.Location());
    std::vector<Shared<Bundle>> bundles{Assets::BuiltIn()};
    for (const auto& [name, bytes] : ServedBundles()) {
        if (name == "Linux.bundle") continue;
        bundles.push_back(Bundle::FromArchive(name, bytes));
        Assets::Add(bundles.back());
    }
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
