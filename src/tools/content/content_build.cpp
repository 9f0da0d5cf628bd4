/*
 * Turns a folder of sources into bundles held in memory, and writes them out only at the end, when
 * no step has recorded a fault. Build reads the theme, the component schema and the shared rig
 * parts before the other sources, because drawings and characters are made from them. The sources
 * then fill the bundles, the template library and the atlases, while the catalogue _assets learns
 * which bundle holds an asset. Templates compile after that, when the catalogue can answer for
 * what they name, so the order of the steps in Run matters.
 */
#include "tools/content/content_build.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "tools/content/atlas_builder.h"
#include "tools/content/bundle_writer.h"
#include "tools/content/clip_contract.h"
#include "tools/content/rig_builder.h"
#include "tools/content/score_synth.h"
#include "tools/content/template_expander.h"
#include "tools/content/template_writer.h"

namespace corvane::content {
namespace {

constexpr std::string_view kBundleMap = "bundles.json";
constexpr std::string_view kThemeFile = "theme.xml";
constexpr std::string_view kTextsFile = "texts.json";
constexpr std::string_view kTextTable = "Localization.json";
// What every character is assembled from; bundles.json maps it to no bundle.
constexpr std::string_view kRigFolder = "characters/rig";
// Looked up by name in the schema. When one is absent, what depends on it is left out: without the
// effect animator, effect clips go into their bundle unchecked.
constexpr std::string_view kCreatureAnimator = "CreatureAnimator";
constexpr std::string_view kNamedPoints = "CreatureSpecialPosition";
constexpr std::string_view kEffectAnimator = "FxAnimator";

std::string Read(const Path& path) {
    std::optional<std::string> text = ReadFile(path);
    Require(text, "cannot read {}", path.string());
    return std::move(*text);
}

// Which bundle each folder of the content goes into: the longest folder of bundles.json that holds it. An empty name
// is a folder that no bundle takes as it stands.
class BundleMap {
public:
    explicit BundleMap(const Path& content)
        : _file(std::filesystem::relative(content / kBundleMap, content.parent_path()).generic_string()) {
        const JsonValue map = ParseJson(Read(content / kBundleMap));
        RequireAt(map.IsObject(), {_file}, "bundles.json maps folders to bundle names");
        for (const JsonMember& member : map.Members()) {
            // null: the folder is read by another step of the build, such as the tables.
            _folders.emplace_back(member.name, member.value.IsNull() ? std::string() : member.value.AsText());
        }
        // Descending order puts a folder ahead of its own prefix, so the first match in For is the
        // longest: "ui/shop" comes before "ui", and a file in ui/shop/icons takes the bundle of
        // ui/shop.
        std::sort(_folders.begin(), _folders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }

    // Every bundle that the map names, so that one no folder fills yet is still written, empty.
    std::vector<std::string> Bundles() const {
        std::vector<std::string> names;
        for (const auto& [folder, bundle] : _folders) {
            if (!bundle.empty() && std::ranges::find(names, bundle) == names.end()) names.push_back(bundle);
        }
        return names;
    }

    const std::string& For(const std::string& folder) const {
        for (const auto& [prefix, bundle] : _folders) {
            // The added slash keeps to whole folder names: "ui" takes "ui" and "ui/shop" but not
            // "uikit". Files directly in the content folder have the folder ".", which needs an
            // entry of its own.
            if (folder == prefix || folder.starts_with(prefix + "/")) return bundle;
        }
        FailAt({_file}, "no bundle takes the folder {}", folder);
    }

private:
    std::string _file;
    std::vector<std::pair<std::string, std::string>> _folders;
};

class Build {
public:
    // Keeps a reference to the options, which must outlive this object. bundles.json is read here,
    // outside Attempt, so a fault in it ends the build at once.
    explicit Build(const BuildOptions& options) : _options(options), _bundleMap(options.content) {}

    BuildSummary Run() {
        std::vector<Path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_options.content)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        // Directory iteration has no set order. Sorting fixes the order in which sources are read
        // and sprites join their atlases, so that the same content is handled alike on each run.
        std::sort(files.begin(), files.end());
        ReadTheme(files);
        const Schema schema = Schema::Parse(Read(_options.schema));
        if (const ComponentSchema* animator = schema.Find(kCreatureAnimator))
            _models.animatorEvents = animator->methods;
        _models.namedPoints = schema.Find(kNamedPoints) != nullptr;
        if (const ComponentSchema* effects = schema.Find(kEffectAnimator)) _effectEvents = effects->methods;
        // The game asks for every bundle it knows by name: one without content yet must be there, empty.
        for (const std::string& bundle : _bundleMap.Bundles()) _bundles[bundle];
        // A full pass of its own: characters/ape/ape.rig sorts before characters/rig, yet
        // ReadCharacter needs the whole rig library.
        for (const Path& file : files) Attempt([&] { ReadRig(file); });
        for (const Path& file : files) Attempt([&] { ReadSource(file); });
        // An atlas gathers sprites from several files, so it is packed only after all sources are
        // read. Packing also catalogues the sprite names for the steps below.
        for (auto& [atlas, sprites] : _atlases) Attempt([&] { PackAtlas(atlas, sprites); });
        for (const Path& folder : _options.generated) AddGenerated(folder);
        // Template names are catalogued before the first one compiles, so that a template can
        // refer to another whatever their order. Kits are left out, as they never become a file of
        // a bundle.
        for (const auto& [name, source] : _library.All()) {
            if (!source.isKit) _assets.Add(name + ".template", BundleOf(source));
        }
        // Waits until sources, atlases, generated files and templates are all catalogued, since an
        // asset missing from _assets counts as a fault.
        for (const ClipReference& reference : _clipReferences) Attempt([&] { CheckReference(reference); });
        for (const auto& [name, source] : _library.All()) {
            // A kit's tag must not hide a component's. A screen's template is named like its script, and including
            // it by that name is what the tag means.
            Attempt([&] {
                RequireAt(!source.isKit || !schema.Find(name), source.source->PlaceOf(source.source->Root()),
                          "the kit {} is named like a component", name);
            });
            if (!source.isKit) Attempt([&] { CompileTemplate(source, schema); });
        }
        // Counted and written only after the templates, because TemplateWriter is handed the same
        // table and whatever it put there would otherwise be missed.
        _summary.texts = static_cast<int>(_texts.Size());
        AddFile(std::string(kBuiltInBundle), std::string(kTextTable), _texts.ToJson());
        // A recorded fault ends the build before WriteBundles, the only step here that is given
        // the output folder.
        if (!_faults.empty()) Fail("the content has {} fault{}", _faults.size(), _faults.size() == 1 ? "" : "s");
        _summary.bundles = static_cast<int>(WriteBundles(_options.output, _bundles).size());
        return _summary;
    }

private:
    // A fault stops only the file it is in, so that one build reports them all.
    void Attempt(const std::function<void()>& step) {
        // Only CheckedError is caught; another exception, such as one from std::filesystem, still
        // ends the build. What a step had stored before it threw stays in place, but Run then
        // fails before writing.
        try {
            step();
        } catch (const CheckedError& error) {
            LogError("{}", error.what());
            _faults.push_back(error.what());
        }
    }

    std::string Relative(const Path& path) const {
        return std::filesystem::relative(path, _options.content).generic_string();
    }

    std::string FolderOf(const Path& file) const { return Relative(file.parent_path()); }

    // As faults name it: from the folder that holds the content folder, so that "content/ui/panel.xml:12" can be
    // opened from the checkout.
    std::string Shown(const Path& path) const {
        return std::filesystem::relative(path, _options.content.parent_path()).generic_string();
    }

    void AddFile(const std::string& bundle, const std::string& name, std::string bytes) {
        _bundles[bundle].files[name] = std::move(bytes);
        _assets.Add(name, bundle);
    }

    void ReadTheme(const std::vector<Path>& files) {
        const auto isTheme = [](const Path& file) { return file.filename() == kThemeFile; };
        const auto themes = std::count_if(files.begin(), files.end(), isTheme);
        Require(themes == 1, "the content has {} files named {}, where one is the theme", themes, kThemeFile);
        const auto theme = std::find_if(files.begin(), files.end(), isTheme);
        _themeFile = *theme;
        _theme = Theme::Read(XmlSource(Shown(*theme), Read(*theme)));
    }

    void ReadSource(const Path& file) {
        const std::string name = file.filename().string();
        const std::string extension = file.extension().string();
        // These are passed over before the bundle lookup, so they may lie in a folder that
        // bundles.json does not cover; any other file there is a fault.
        if (name == kBundleMap || extension == ".md" || file == _themeFile) return;
        const std::string bundle = _bundleMap.For(FolderOf(file));
        if (bundle.empty()) return;
        if (name == kTextsFile) {
            _texts.Add(Shown(file), Read(file));
        } else if (extension == ".xml") {
            _library.Add(std::make_shared<XmlSource>(Shown(file), Read(file)), FolderOf(file));
        } else if (extension == ".svg") {
            for (SpriteArt& art : RenderSvg(Shown(file), file.stem().string(), Read(file), _theme)) {
                if (art.isTexture) {
                    AddFile(bundle, art.name + ".png", EncodePng(art.pixels));
                    continue;
                }
                Atlas& atlas = _atlases[AtlasName(file)];
                atlas.bundle = bundle;
                atlas.sprites.push_back(std::move(art));
            }
        } else if (extension == ".rig") {
            ReadCharacter(file, bundle);
        } else if (extension == ".score") {
            AddFile(bundle, file.stem().string() + ".wav", EncodeWav(SynthesiseScore(Shown(file), Read(file))));
            ++_summary.sounds;
        } else {
            // Checked but not changed: a clip that passes is stored as it is by AddFile below, and
            // one whose check throws never reaches it.
            if (extension == ".anim" && bundle == kEffectBundle && _effectEvents) {
                CheckEffectClips(XmlSource(Shown(file), Read(file)), *_effectEvents);
            }
            AddFile(bundle, name, Read(file));
        }
    }

    // Skeletons, part drawings and clips, which the characters' .rig files are assembled from.
    void ReadRig(const Path& file) {
        const std::string folder = FolderOf(file);
        if (folder != kRigFolder && !folder.starts_with(std::string(kRigFolder) + "/")) return;
        if (file.extension() == ".svg") {
            _rig.AddPart(Shown(file), file.stem().string(), Read(file));
        } else if (file.filename() == "skeletons.xml") {
            // Tested before the general .xml case, which looks only for Clip elements and would
            // pass over the skeletons.
            _rig.AddSkeletons(XmlSource(Shown(file), Read(file)));
        } else if (file.extension() == ".xml") {
            // The library keeps nodes that point into this document, so it shares ownership of it.
            // Skeletons are copied into RigBone values and need no such hold.
            _rig.AddClips(std::make_shared<XmlSource>(Shown(file), Read(file)));
        }
    }

    // A character: its model and clips go into the bundle of its folder, its part sprites into that folder's atlas,
    // and its portrait and icons wherever the game looks for each.
    void ReadCharacter(const Path& file, const std::string& bundle) {
        RiggedCharacter character = BuildCharacter(XmlSource(Shown(file), Read(file)), _rig, _theme, _models);
        AddFile(bundle, character.modelName + ".anim", std::move(character.animationXml));
        _library.Add(std::make_shared<XmlSource>(Shown(file), std::move(character.templateXml)), FolderOf(file));
        // Only the kinds crew and skin have lobby models. The names given here repeat those that
        // CharacterBuilder writes on the templates' roots: character 7 gets 2DModel_7,
        // 2DModel_7_Damage and, for a story actor, Portrait_7.
        if (!character.lobbyModelXml.empty()) {
            const std::string name = "2DModel_" + character.id;
            _library.Add(std::make_shared<XmlSource>(Shown(file), std::move(character.lobbyModelXml)), FolderOf(file),
                         name);
            _library.Add(std::make_shared<XmlSource>(Shown(file), std::move(character.woundedLobbyModelXml)),
                         FolderOf(file), name + "_Damage");
        }
        if (!character.storyActorXml.empty()) {
            const std::string name = "Portrait_" + character.id;
            _library.Add(std::make_shared<XmlSource>(Shown(file), std::move(character.storyActorXml)), FolderOf(file),
                         name);
        }
        AddSprites(AtlasName(file), bundle, std::move(character.parts));
        std::move(character.references.begin(), character.references.end(), std::back_inserter(_clipReferences));
        for (RigPicture& picture : character.pictures) {
            if (picture.art.isTexture) {
                AddFile(picture.bundle, picture.art.name + ".png", EncodePng(picture.art.pixels));
            } else {
                // Pictures bound for one bundle share an atlas across characters: the turn bar
                // icons all land in rig_tbaricon.
                AddSprites("rig_" + picture.bundle, picture.bundle, {std::move(picture.art)});
            }
        }
    }

    // What a model's clip names must be where the game looks for it.
    void CheckReference(const ClipReference& reference) const {
        const std::string* holder = _assets.BundleOf(reference.asset);
        RequireAt(holder && *holder == reference.bundle, reference.place,
                  "{} names {}, which the bundle {} does not hold", reference.what, reference.asset, reference.bundle);
    }

    void AddSprites(const std::string& atlasName, const std::string& bundle, std::vector<SpriteArt> sprites) {
        Atlas& atlas = _atlases[atlasName];
        atlas.bundle = bundle;
        for (SpriteArt& art : sprites) atlas.sprites.push_back(std::move(art));
    }

    // Each folder of pictures is one atlas, named after the folder.
    std::string AtlasName(const Path& file) const {
        // The whole path goes into the name, so ui/shop becomes ui_shop and folders that share a
        // last name still get different atlases.
        std::string name = FolderOf(file);
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    struct Atlas {
        std::string bundle;
        std::vector<SpriteArt> sprites;
    };

    void PackAtlas(const std::string& name, const Atlas& atlas) {
        for (const SpriteArt& art : atlas.sprites) {
            // The catalogue spans all bundles, so a sprite name must be unique in the whole
            // content. Adding each name before testing the next also catches two of a name in one
            // atlas.
            const std::string* other = _assets.BundleOf(art.name + ".sprite");
            RequireAt(!other, art.place, "another picture is also named {}", art.name);
            // Only the name is entered, under the atlas's bundle: the pixels go out in the files
            // that BuildAtlas returns.
            _assets.Add(art.name + ".sprite", atlas.bundle);
        }
        for (auto& [file, bytes] : BuildAtlas(name, atlas.sprites)) AddFile(atlas.bundle, file, std::move(bytes));
        _summary.sprites += static_cast<int>(atlas.sprites.size());
    }

    void AddGenerated(const Path& folder) {
        // A folder that does not exist is passed over, not a fault. Only files one level down are
        // taken: the subfolder's name is the bundle, whether or not bundles.json lists it, and
        // loose files or deeper folders are ignored.
        if (!std::filesystem::is_directory(folder)) return;
        for (const auto& bundle : std::filesystem::directory_iterator(folder)) {
            if (!bundle.is_directory()) continue;
            for (const auto& file : std::filesystem::directory_iterator(bundle.path())) {
                if (file.is_regular_file()) {
                    AddFile(bundle.path().filename().string(), file.path().filename().string(), Read(file.path()));
                }
            }
        }
    }

    const std::string& BundleOf(const TemplateSource& source) const {
        // A bundle set on the template itself wins over that of its folder.
        return source.bundle.empty() ? _bundleMap.For(source.folder) : source.bundle;
    }

    void CompileTemplate(const TemplateSource& source, const Schema& schema) {
        const ExpandedTemplate expanded = TemplateExpander(_library, _theme).Expand(source);
        FlatTemplate flat = TemplateWriter(schema, _texts, _assets).Write(expanded);
        const std::string& bundle = BundleOf(source);
        // A template in the bundle shop that uses a sprite from common makes shop depend on
        // common. Assets of the same bundle or of the built-in one add nothing. The writer must
        // list only catalogued assets, as the lookup is dereferenced.
        for (const std::string& asset : flat.assets) {
            const std::string& holder = *_assets.BundleOf(asset);
            if (holder != bundle && holder != kBuiltInBundle) _bundles[bundle].dependencies.insert(holder);
        }
        // Stored directly and not through AddFile, since Run has already catalogued the name.
        _bundles[bundle].files[source.name + ".template"] = std::move(flat.xml);
        ++_summary.templates;
    }

    const BuildOptions& _options;
    BundleMap _bundleMap;
    Path _themeFile;
    Theme _theme;
    TextTable _texts;
    TemplateLibrary _library;
    RigLibrary _rig;
    // What models may carry: the clip events that the creature animator answers, and the named points.
    ModelSchema _models;
    // The clip events that the effect animator answers, when the game has it.
    std::optional<std::vector<std::string>> _effectEvents;
    // Collected while characters are read and checked once the catalogue is full.
    std::vector<ClipReference> _clipReferences;
    AssetCatalogue _assets;
    std::map<std::string, Atlas> _atlases;
    std::map<std::string, BundleContent> _bundles;
    std::vector<std::string> _faults;
    BuildSummary _summary;
};

}  // namespace

BuildSummary BuildContent(const BuildOptions& options) {
    return Build(options).Run();
}

}  // namespace corvane::content
