// Loads by kind from the fixed bundles, and the template cache in front of them: which bundle and which name each
// reads, what it falls back to, and what the cache remembers.
#include <gmock/gmock.h>

#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "engine_test.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

// The bundles hold bare templates that carry nothing but a name, because the tests tell by that
// name, or by the identity of the template, which one a load picked.
class TypedLoadsTest : public EngineTest {
protected:
    TypedLoadsTest() {
        // The template cache is static and outlives a test, so it is emptied here and again in the
        // destructor; a remembered miss would otherwise reach the next test.
        PrefabLoader::AllUnLoad();
        Add("char_vela_n", {"Char_Vela_N"});
        Add("voice", {"Vela", "Vela_Skin2"});
        Add("battlestage", {"Ch01Stage01"});
        Add("mainui", {"Panel_Lobby"});
    }
    ~TypedLoadsTest() override { PrefabLoader::AllUnLoad(); }

    static void Add(std::string bundle, const std::vector<std::string>& templates) {
        Bundle::Files files;
        for (const std::string& name : templates) files[name + ".template"] = "<Object name='" + name + "'/>";
        Assets::Add(std::make_shared<Bundle>(std::move(bundle), std::move(files)));
    }
};

TEST_F(TypedLoadsTest, ACharacterViewReadsTheBundleNamedAfterItInLowerCase) {
    const Ref<Object> view = ResourceManager::LoadCharacter2D("Char_Vela_N", nullptr, true);
    ASSERT_TRUE(view);
    // The suffix marks an instance made from the template. The voice tests below compare names
    // without it, since LoadVoice returns the template itself.
    EXPECT_EQ(view->Name(), "Char_Vela_N(Clone)");
}

TEST_F(TypedLoadsTest, AVoiceTakesItsSkinWhenTheBundleHasIt) {
    EXPECT_EQ(ResourceManager::LoadVoice("Vela", "Vela_Skin2")->Name(), "Vela_Skin2");
    // The bundle has no Vela_Skin9, so the load falls back to the plain voice instead of returning
    // none.
    EXPECT_EQ(ResourceManager::LoadVoice("Vela", "Vela_Skin9")->Name(), "Vela");
    EXPECT_EQ(ResourceManager::LoadVoice("Vela", "")->Name(), "Vela");
}

TEST_F(TypedLoadsTest, AStageTheBundleLacksIsShownAsTheFirstStage) {
    EXPECT_EQ(ResourceManager::LoadBattleStagePrefab("Ch09Stage07", nullptr, true)->Name(), "Ch01Stage01(Clone)");
}

// Under a parent of scale 3, the kept instance gets a local scale of 1/3 and so still measures 1
// in the world. The reset one gets a local scale of 1 and measures 3.
TEST_F(TypedLoadsTest, ResetScaleGivesScaleOneUnderAScaledParent) {
    const Ref<Object> parent = Object::Create("parent");
    parent->SetLocalScale(Vec3(3));
    // The bundle was added as voice, so the capital letter here also shows that the case of a
    // bundle name does not matter.
    const Shared<Template> prefab = ResourceManager::LoadModel("Voice", "Vela");
    const Ref<Object> kept = ResourceManager::LoadObject(prefab, parent, false);
    const Ref<Object> reset = ResourceManager::LoadObject(prefab, parent, true);
    EXPECT_NEAR(kept->LocalScale().x, 1.0f / 3, 1e-5);
    EXPECT_EQ(reset->LocalScale(), Vec3(1));
    EXPECT_EQ(reset->LocalPosition(), Vec3(0));
}

TEST_F(TypedLoadsTest, UnderAnInterfaceLayerTheInstanceTakesThatLayerElsewhereItKeepsItsOwn) {
    const Shared<Template> prefab = ResourceManager::LoadModel("Voice", "Vela");
    const Ref<Object> interfaceRoot = Object::Create("interface");
    interfaceRoot->SetLayer(Layers::UI);
    const Ref<Object> world = Object::Create("world");
    // Layer 3 is neither the interface layer nor the default one, so an instance that wrongly took
    // its parent's layer would show it.
    world->SetLayer(3);
    EXPECT_EQ(ResourceManager::LoadObject(prefab, interfaceRoot, true)->Layer(), Layers::UI);
    EXPECT_EQ(ResourceManager::LoadObject(prefab, world, true)->Layer(), Layers::Default);
}

// The voice bundle is present and merely lacks Orrin, which gives an empty result; no bundle named
// hospital was added, and that throws.
TEST_F(TypedLoadsTest, ABundleThatIsNotLoadedIsAFaultAndAMissingAssetIsNone) {
    EXPECT_FALSE(ResourceManager::LoadModel("voice", "Orrin"));
    EXPECT_ANY_THROW(ResourceManager::LoadModel("hospital", "Bed"));
}

TEST_F(TypedLoadsTest, TheCacheKeepsInterfaceTemplatesUnderTheirNameInLowerCaseAndRemembersMisses) {
    const Shared<Template> lobby = PrefabLoader::GetBundlePrefab("Panel_Lobby");
    EXPECT_EQ(PrefabLoader::GetBundlePrefab("panel_lobby"), lobby);
    // The interface template is cached as panel_lobby only, so the spelling with capitals is still
    // unknown. The failed GetPrefab on the next line is what makes it known, as an entry with no
    // template.
    EXPECT_FALSE(PrefabLoader::IsGetPrefab("Panel_Lobby"));
    EXPECT_FALSE(PrefabLoader::GetPrefab("Panel_Lobby")) << "the built-in templates are another source";
    EXPECT_TRUE(PrefabLoader::IsGetPrefab("Panel_Lobby")) << "a miss is remembered";

    PrefabLoader::AllUnLoad();
    // The cache is empty again, but the bundle still owns the template, so the same pointer comes
    // back. This load leaves the name known in both spellings, unlike GetBundlePrefab above.
    EXPECT_EQ(PrefabLoader::GetPreLoadUI("Panel_Lobby"), lobby);
    EXPECT_TRUE(PrefabLoader::IsGetPrefab("Panel_Lobby"));
    EXPECT_TRUE(PrefabLoader::IsGetPrefab("panel_lobby"));

    // Adding an empty template under a name already held must not wipe the good entry.
    PrefabLoader::AddPrefab("Panel_Lobby", nullptr);
    EXPECT_EQ(PrefabLoader::GetPreLoadUI("Panel_Lobby"), lobby) << "what is there is never replaced";
}

// A screen opened by name first asks the built-in templates, and the workbench's pickers then ask the interface's.
TEST_F(TypedLoadsTest, ABuiltInMissUnderTheSameNameHidesNoInterfaceTemplate) {
    EXPECT_FALSE(PrefabLoader::GetPrefab("Panel_Lobby"));
    // The miss just stored under this exact name must not be taken for the answer; the interface
    // bundle still has to be asked.
    const Shared<Template> lobby = PrefabLoader::GetPreLoadUI("Panel_Lobby");
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby, PrefabLoader::GetBundlePrefab("Panel_Lobby"));
    EXPECT_FALSE(PrefabLoader::GetPrefab("Panel_Lobby")) << "the miss is still remembered for the built-in ones";
}

}  // namespace
}  // namespace corvane
