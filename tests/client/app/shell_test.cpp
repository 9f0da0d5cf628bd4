/*
 * Surrounds each shell test with scenes to load, hooks that only record, and a listener for scene
 * changes. The constructor saves the global hooks before replacing two of them, and the destructor
 * puts them back, so one test's lambdas do not reach the next. What the shell asks ends up in
 * asked, and the scene changes it announces end up in changes.
 */
#include "shell_test.h"

#include "client/title/title_services.h"
#include "platform/engine/assets/assets.h"

namespace corvane {

namespace {

// Each scene has its controller; the loading scene also makes its panel.
const Bundle::Files kScenes = {
    {"Scene_Logo.template", R"(<Object><Object name="controller"><Scene_Logo/></Object></Object>)"},
    {"Scene_Title.template", R"(<Object><Object name="title"><SceneBase/></Object></Object>)"},
    {"Scene_Lobby.template", R"(<Object><Object name="lobby"><SceneBase/></Object></Object>)"},
    {"Scene_World.template", R"(<Object><Object name="world"><SceneBase/></Object></Object>)"},
    {"Scene_DialogNovel.template", R"(<Object><Object name="story"><SceneBase/></Object></Object>)"},
    {"Scene_StageBattle.template", R"(<Object><Object name="battle"><SceneBase/></Object></Object>)"},
    {"Scene_Loading.template", R"(<Object><Object name="loading"><Scene_Loading/></Object></Object>)"},
    {"Panel_AfterLoading.template", R"(<Object><Panel_AfterLoading/></Object>)"},
    {"Panel_Wait.template", R"(<Object/>)"},
    {"Panel_GameModeMenu.template", R"(<Object/>)"},
    {"UI_click_FX.template", R"(<Object/>)"},
    {"1_loby_out_screen.template", R"(<Object/>)"},
    {"2_battle_in_screen.template", R"(<Object/>)"},
    {"3_battle_out_screen.template", R"(<Object/>)"},
    {"4_lobby_in_screen.template", R"(<Object/>)"},
};

}  // namespace

ShellTest::ShellTest() : _saved(Hooks()) {
    Assets::Add(MakeShared<Bundle>("scenes", kScenes));
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::SceneChange);
    // The request's own callbacks are not run and the returned reference is empty, so the shell
    // sees a box that was never built and gets no answer.
    Hooks().ShowMessageBox = [this](MessageBoxRequest request) {
        asked.push_back(request.message);
        return Ref<Object>();
    };
    // Both callbacks are dropped, so the battle question stays unanswered and only its text is
    // kept.
    Hooks().AskInBattle = [this](std::string text, Callback<>, Callback<>) { asked.push_back(text); };
}

ShellTest::~ShellTest() {
    CVEventSystem::Handler::RemoveListner(this);
    // The hooks hold lambdas that capture this fixture, so they must not outlive it.
    Hooks() = _saved;
    // What the scenes ask of the tutorial makes the account's store, which would hear the hub in the next test.
    TitleServices::DropStore();
}

// The unchecked cast holds because the constructor registers for SceneChange alone; registering
// another type calls for a test of msg.Type first. The message is copied, so it can be read after
// the event is over.
void ShellTest::OnEvent(CVEventSystem::Msg::Base& msg) {
    changes.push_back(static_cast<CVEventSystem::Msg::SceneChange&>(msg));
}

void ShellTest::Enter(std::string_view scene) {
    Scenes::Load(scene);
    Step();
}

Ref<Object> ShellTest::Popup(std::string name) {
    return Object::Create(std::move(name));
}

}  // namespace corvane
