// The app-wide resource service: the bundle pass that checks, downloads and loads every bundle of the server's
// manifest at the title screen, and one load per kind of asset, each reading a fixed bundle of the registry by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/shared.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class AudioClip;
class Sprite;
class Template;
class Texture;

// The client's fixed bundles, by what they hold.
namespace BundleNames {
inline constexpr std::string_view TextAssets = "textassets", MainUi = "mainui", Texture = "texture", Bgm = "bgm",
                                  Sfx = "sfx", Voice = "voice", Character = "character", Hospital = "hospital",
                                  TroopIcon = "troopicon", EventDungeon = "eventdungeon", Daily = "daily",
                                  BuffTexture = "bufftexture", TurnBarIcon = "tbaricon", PcInvenIcon = "pcinvenicon",
                                  FormationIcon = "formationicon", PassiveIcon = "passivepanelicon",
                                  EndlessBackground = "ewbgtexture", BattleLoading = "battleloading",
                                  FullBody = "pcfullbodytexture", SkillTexture = "skilltexture",
                                  BulletEffect = "bulleteffect", FxEffect = "fxeffect", WorldMap = "worldmap",
                                  BattleStage = "battlestage", LobbyBackground = "lobbybgmodel",
                                  NovelBackground = "novelbgtexture", NovelFace = "novelface",
                                  NovelEffect = "noveladdeffect", Atlas = "atlas";
}  // namespace BundleNames

// A named set of sprites that screens pick from by sprite name: "AndroidPCAtlas" holds the characters' list icons
// (named as their skins' `PCInvenIconID`), "ItemIcon" the items' icons (named as their rows' `ImgName`).
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::string_view bundleName) : Name(std::move(name)), _bundleName(bundleName) {}

    const std::string Name;
    // None when the atlas has no sprite of that name.
    Shared<Sprite> GetSprite(std::string_view spriteName) const;

private:
    std::string_view _bundleName;
};

class ResourceManager {
public:
    static constexpr std::string_view kCharacterAtlas = "AndroidPCAtlas", kItemAtlas = "ItemIcon";
    static constexpr std::string_view kDefaultStage = "Ch01Stage01";

    // An asset of a registered bundle; none when the bundle lacks it. A bundle that is not registered is a checked
    // error: the pass registers every bundle of the manifest before any screen loads.
    template <class T>
    static Shared<T> LoadFrom(std::string_view bundleName, std::string_view name) {
        const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
        Require(bundle, "The bundle {} is not loaded", bundleName);
        return bundle->Load<T>(name);
    }

    // An atlas by its name; none for a name the game does not have.
    static Shared<SpriteAtlas> LoadAtlas(std::string_view name);
    // An item's picture from the items' atlas; none when the name is not an item icon's or the atlas is not at hand.
    static Shared<Sprite> ItemIcon(std::string_view name);
    // Interface templates of "mainui", through the template cache.
    static Shared<Template> LoadUIPrefab(std::string_view name);
    static Shared<Template> LoadUIPrefabBundle(std::string_view name);
    // A template of a bundle named by its caller, in lower case.
    static Shared<Template> LoadModel(std::string_view bundleName, std::string_view name);
    // A character view: its bundle is named after it, in lower case.
    static Ref<Object> LoadCharacter2D(std::string_view name, const Ref<Object>& parent, bool resetScale);
    static Ref<Object> LoadBattleLoading(std::string_view name, const Ref<Object>& parent, bool resetScale);
    // A repair bay's bed, drone or background, from the hospital bundle.
    static Ref<Object> LoadHospital(std::string_view name, const Ref<Object>& parent, bool resetScale);
    static Shared<TextAsset> LoadTextAsset(std::string_view name, std::string_view bundleName);
    // A template of one of the fixed bundles, placed under `parent` as LoadObject places it.
    static Ref<Object> LoadInstance(std::string_view bundleName, std::string_view name, const Ref<Object>& parent,
                                    bool resetScale);
    // A stage the bundle lacks is shown as the first stage.
    static Ref<Object> LoadBattleStagePrefab(std::string_view name, const Ref<Object>& parent, bool resetScale);
    // The skin's voice template when the bundle has one, else the character's.
    static Shared<Template> LoadVoice(std::string_view name, std::string_view skin);
    // A clip of the character's own lobby voice bundle, "voice_" + its name in lower case.
    static Shared<AudioClip> LoadVoiceLobby(std::string_view character, std::string_view clip);
    // A texture or sprite that may have no name, as a skill or a buff without an icon.
    static Shared<Texture> LoadOptionalTexture(std::string_view bundleName, std::string_view name);
    static Shared<AudioClip> LoadAudioClip(std::string_view bundleName, std::string_view name);
    static std::vector<Shared<Template>> LoadFxEffectPrefabAll();
    // Waits for the template of a bundle that may still be on its way, then places an instance under `parent` and
    // hands it over; none when the bundle or the template is missing. Start it as a routine of the caller.
    static Routine InstantiateGameObjectAsync(std::string bundleName, std::string name, Ref<Object> parent,
                                              Callback<void(const Ref<Object>&)> done);

    // An instance under `parent` at its origin, unrotated; its scale one when asked, else as the attachment left it.
    static Ref<Object> LoadObject(const Shared<Template>& prefab, const Ref<Object>& parent, bool resetScale);
    // The layer of the object and of everything under it.
    static void SetLayer(const Ref<Object>& object, int layer);
};

}  // namespace corvane
