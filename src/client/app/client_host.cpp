#include "client/app/client_host.h"

#include <chrono>

#include <fmt/ranges.h>

#include "client/app/shell_hooks.h"
#include "client/app/toggle_manager.h"
#include "client/net/net_client.h"
#include "client/net/network.h"
#include "client/net/network_shell.h"
#include "client/net/web_manager.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/bundle_pass.h"
#include "client/resources/prefab_loader.h"
#include "client/story/story_hooks.h"
#include "client/ui/emoji_db.h"
#include "client/ui/interface_hooks.h"
#include "client/webapi/model/packet_ids.h"
#include "platform/base/error.h"
#include "platform/base/http.h"
#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/backend/application.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"
#include "platform/widgets/controls/button.h"

namespace corvane {

// What a run installs in the process beyond its objects, as it was before the run: the interface, the title and the
// battle fill in the shell's hooks as they start, and the interface puts in its network shell and the buttons' click.
struct ClientHost::Installed {
    ShellHooks hooks = Hooks();
    std::shared_ptr<NetworkShell> shell;
    Callback<> click = Button::ClickSound();
};

namespace {

// The control room's slate, for the moments before any scene has drawn.
constexpr Color kSlate = Color::FromBytes(0x12, 0x18, 0x20);

const ClientSettings* running = nullptr;

void ShowEmptyScene() {
    const Ref<Camera> camera = Object::Create("Main Camera")->Add<Camera>();
    camera->IsMain = true;
    camera->BackgroundColor = kSlate;
}

void StartFirstScene() {
    if (Scenes::Exists(ClientHost::kFirstScene)) return Scenes::Load(ClientHost::kFirstScene);
    for (const std::string& name : Assets::BuiltIn()->Names<Template>()) {
        if (name.starts_with("Scene_")) return Scenes::Load(name);
    }
    ShowEmptyScene();
}

}  // namespace

ClientHost::ClientHost(ClientSettings settings, Display display)
    : _settings(std::move(settings)), _before(std::make_unique<Installed>()) {
    // A host starts with no bundle registered as loaded, as a new run does, also after another host in the process.
    AssetBundleManager::Reset();
    const Path data = _settings.DataFolder();
    Preferences::Get().Open(data / "preferences.json");
    Services::StartDesktop(_settings.Services, data);
    _application =
        std::make_unique<Application>(ApplicationOptions{.headless = display == Display::Headless, .title = "Corvane"});
    running = &_settings;
    // The shell in use before this run, which the interface is about to replace with its own.
    _before->shell = InstallShell(nullptr);
    InstallInterfaceHooks();
    InstallStoryHooks(Hooks());
    StartFirstScene();
}

ClientHost::~ClientHost() {
    Guarded(nullptr, [] { Preferences::Get().Save(); });
    // The lists' filters and orders of the run are forgotten, as a new run of the program starts without them.
    ToggleManager::Forget();
    WebManager::Release();
    _application.reset();
    running = nullptr;
    // The account's copy goes with the run: left behind, it would go on hearing the replies of whatever comes next.
    Guarded(nullptr, [] { Hooks().DropAccountState(); });
    // So do the run's bundles and the templates taken from them.
    Assets::Reset();
    AssetBundleManager::Reset();
    PrefabLoader::AllUnLoad();
    Hooks() = std::move(_before->hooks);
    InstallShell(std::move(_before->shell));
    Button::ClickSound() = std::move(_before->click);
}

const ClientSettings& ClientHost::Settings() {
    Require(running, "The client has not started");
    return *running;
}

void ClientHost::Run() {
    _application->Run();
}

void ClientHost::Step(float seconds) {
    _application->Step(seconds);
}

namespace {

// How long a battle packet that the server may leave unanswered holds the clock.
constexpr std::chrono::milliseconds kBattlePatience{150};

}  // namespace

bool ClientHost::IsAwaitingReply() const {
    // Bundle downloads count too, and the checks of the bundles that follow them: the title's download must not look
    // slow to a game that runs faster than real time. So does a battle server's answer to the version check, which the
    // sortie gives only a few seconds of game time, and its answer to any packet: the battle must not play on by game
    // time while the server has not yet read what the player did (a machine under load would then give each run its own
    // battle). The connect itself counts: on a slow machine the sortie's few seconds would otherwise pass before the
    // link is made, and ask for another.
    if (WebManager::Instance()->IsBusy() || HttpExchange::RunningCount() > 0 || BundlePass::IsWorkingAside())
        return true;
    const Ref<Network> network = Network::GetInstance();
    if (!network) return false;
    const NetClient& battle = network->Battle();
    return battle.IsConnecting() || network->IsAwaitingBattleVersion() || battle.PendingRecords() > 0 ||
           battle.AwaitsAnswer(kBattlePatience);
}

std::string ClientHost::AwaitedReply() const {
    std::vector<std::string> waits;
    const WebManager* web = WebManager::Instance();
    for (const uint32_t id : web->GetPendingIds()) {
        try {
            waits.emplace_back(RequestName(static_cast<C2W>(id)));
        } catch (const CheckedError&) {
            waits.push_back(fmt::format("request {}", id));
        }
    }
    if (web->HasReply()) waits.emplace_back("a world reply not yet handed to the game");
    if (const int exchanges = HttpExchange::RunningCount())
        waits.push_back(fmt::format("{} HTTP exchanges", exchanges));
    if (BundlePass::IsWorkingAside()) waits.emplace_back("bundles checked on a worker");
    if (const Ref<Network> network = Network::GetInstance()) {
        const NetClient& battle = network->Battle();
        if (battle.IsConnecting()) waits.emplace_back("the battle server's connection");
        if (network->IsAwaitingBattleVersion()) waits.emplace_back("the battle server's version");
        if (battle.PendingRecords() > 0) waits.emplace_back("battle packets not yet sent");
        if (battle.AwaitsAnswer(kBattlePatience)) waits.emplace_back("the battle server's answer");
    }
    return fmt::format("{}", fmt::join(waits, ", "));
}

void ClientHost::Restart() {
    Guarded(nullptr, [] { Preferences::Get().Save(); });
    // The lists' filters and orders of the run are forgotten, as a new run of the program starts without them.
    ToggleManager::Forget();
    WebManager::Release();
    Engine::Reset();
    // The emoji database went with the objects; a new run loads it again at its first use.
    EmojiDB::Forget();
    // Only the built-in bundle is there at the start of a run; the others come from the cache again.
    Assets::Reset();
    AssetBundleManager::Reset();
    Preferences::Get().Open(Preferences::Get().File());
    Services::StartDesktop(_settings.Services, _settings.DataFolder());
    StartFirstScene();
}

}  // namespace corvane
