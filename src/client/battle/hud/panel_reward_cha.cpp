/*
 * Presents one won character in steps timed by the animator. The opener hands over the reward with
 * GetPc and a callback with SetCallBack; Start then runs Present, which films the model with a
 * camera of its own, plays the opening and loop, reveals the character through ChaGet and waits
 * for a touch. The timed end, a touch and a failure all finish in InovkeDetroy, which destroys the
 * screen and calls back. RewardChaAnimator serves the animation's voice and sound events and
 * learns its character from ChaGet.
 */
#include "client/battle/hud/panel_reward_cha.h"

#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/net/model/battle_records.h"
#include "client/resources/model_stage.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(RewardChaAnimator);
REGISTER_COMPONENT(Panel_RewardCha);

namespace {

// The model stands far off the battlefield, where only the screen's own camera sees it.
constexpr Vec3 kModelStage{-4000, 0, 0};
constexpr int kTextureWidth = 720, kTextureHeight = 900;

Ref<AudioSource> PlayInterfaceClip(const std::string& clip, bool loop) {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    const Ref<AudioSource> source = sound->PlaySFXUI(sound->LoadAudioSFX(clip), 1, 0, !loop);
    if (source) source->Loop = loop;
    return source;
}

// The grade's emblem for the character's role, or the grade's plain tag where the art has no emblem.
void ShowGrade(Image& grade, int role, int level) {
    Common::GetGradeSpriteName(&grade, role, level, true);
    // A missing emblem is recognised by the image having no art after the lookup, so the tag gets
    // its own size here. If the tag is missing too, the image is hidden.
    if (!grade.Art) {
        grade.Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(level));
        grade.SetSize({96, 56});
    }
    grade.GetObject()->SetActive(grade.Art != nullptr);
}

}  // namespace

void RewardChaAnimator::Describe(Binder<RewardChaAnimator>& b) {
    b.METHOD(EventJoinVoice).METHOD(PlaySound).METHOD(PlaySoundLoop);
}

void RewardChaAnimator::EventJoinVoice() {
    // Before ChaGet has set the row there is no character to speak for, so the event passes
    // silently.
    if (!TablePC) return;
    GameSoundManager::Instance()->PlayVoice(TablePC->Key, "", GlobalDefines::VOICETYPE::JOIN);
}

void RewardChaAnimator::PlaySound(const std::string& clip) {
    // The former one-shot is destroyed first, so that two sounds of the animation do not overlap.
    if (_audioFind) _audioFind->GetObject()->Destroy();
    _audioFind = PlayInterfaceClip(clip, false);
}

void RewardChaAnimator::PlaySoundLoop(const std::string& clip) {
    _audioFind = PlayInterfaceClip(clip, true);
}

void Panel_RewardCha::Describe(Binder<Panel_RewardCha>& b) {
    b.FIELD(_animator).FIELD(_texPcIcon).FIELD(_lblName).FIELD(_lblTalk).FIELD(_sprGrade).OPTIONAL(_RewardChaAnimator);
    b.FIELD(_goTouch).METHOD(OnBtnTouch).METHOD(GetPcLoop).METHOD(PlaySound);
}

void Panel_RewardCha::OnCreate() {
    // The template may leave this reference out; the component is then looked for on the
    // animator's own object.
    if (!_RewardChaAnimator) _RewardChaAnimator = _animator->GetObject()->Get<RewardChaAnimator>();
}

void Panel_RewardCha::OnEnable() {
    // Touch areas stay off until Present reaches its waiting step, so the reveal cannot be skipped
    // by an early touch.
    for (const Ref<Object>& area : _goTouch) area->SetActive(false);
}

void Panel_RewardCha::GetPc(Shared<GiveRewardPCInfo> reward) {
    _giveRewardPCInfo = std::move(reward);
}

// Whatever goes wrong while the character is shown, the screen still closes and lets the battle go on.
void Panel_RewardCha::Start() {
    StartRoutine(Present(), "Present").OnFailure(Bind([this] { InovkeDetroy(); }));
}

void Panel_RewardCha::OnDestroy() {
    // The camera is created by this screen and stands apart from it in the world, so it has to be
    // destroyed by hand.
    if (_cameraModel) _cameraModel->Destroy();
    if (_audioFind) _audioFind->GetObject()->Destroy();
    _pcRenderTexture = nullptr;
    Panel_Base::OnDestroy();
}

void Panel_RewardCha::MakeModelCamera() {
    const Ref<Camera> camera = ModelStage::MakeCamera("RewardModelCamera", kModelStage);
    _cameraModel = camera->GetObject();
    _pcRenderTexture =
        ModelStage::Film(camera, _texPcIcon, "CharacterRenderTexture_Left", kTextureWidth, kTextureHeight);
}

// Runs opening, loop for kLoopSeconds, reveal, waiting and closing in that order. The camera is
// made before Show, so that the picture has its texture when the screen appears.
Routine Panel_RewardCha::Present() {
    MakeModelCamera();
    Show(true, false, false);
    co_await EndOfFrame();
    co_await Seconds(_animator->Length());
    GetPcLoop();
    co_await Seconds(kLoopSeconds);
    // A character that cannot be shown still goes through Close, so the opener gets its callback.
    if (!ChaGet()) {
        co_await Close();
        co_return;
    }
    co_await EndOfFrame();
    co_await Seconds(_animator->Length());
    // Auto battle skips the wait and leaves the touch areas off, so the screen closes as soon as
    // the reveal has played.
    if (!GameOption::BattleAuto) {
        for (const Ref<Object>& area : _goTouch) area->SetActive(true);
        co_await RealSeconds(kTouchSeconds);
    }
    co_await Close();
}

// Lookup and model loading may throw; the catch turns that into false, which Present treats like
// an unknown character.
bool Panel_RewardCha::ChaGet() {
    try {
        _tablePC = _giveRewardPCInfo ? Common::Tables().GetTablePC(_giveRewardPCInfo->PCKeyString) : nullptr;
        if (!_tablePC) {
            LogWarning("A won character without a table row is not presented: {}",
                       _giveRewardPCInfo ? _giveRewardPCInfo->PCKeyString : std::string());
            return false;
        }
        _lblName->SetText(_tablePC->Name);
        _lblTalk->SetText(_tablePC->DialogJoin);
        // The grade comes from the reward, while the role and name come from the table row.
        ShowGrade(*_sprGrade, _tablePC->RoleType, _giveRewardPCInfo->Grade);
        ModelStage::Place(_tablePC->PC2DModelID, _cameraModel);
        _animator->SetTrigger("chaget");
        if (_RewardChaAnimator) _RewardChaAnimator->TablePC = _tablePC;
        return true;
    } catch (const std::exception& error) {
        // The screen still closes and hands over to the next one, whatever its character lacks.
        LogWarning("The won character {} cannot be presented: {}", _tablePC ? _tablePC->Key : "", error.what());
        return false;
    }
}

void Panel_RewardCha::GetPcLoop() {
    _animator->SetTrigger("chaloop");
}

void Panel_RewardCha::PlaySound(const std::string& clip) {
    _audioFind = PlayInterfaceClip(clip, true);
}

void Panel_RewardCha::OnBtnTouch() {
    // Close may already be running inside Present. Stopping Present at that point would cut the
    // closing short and lose the callback, so a touch is then ignored.
    if (_closing) return;
    StopRoutine("Present");
    StartRoutine(Close(), "Close").OnFailure(Bind([this] { InovkeDetroy(); }));
}

void Panel_RewardCha::Remove() {
    _animator->SetTrigger("chaclose");
}

Routine Panel_RewardCha::Close() {
    // Whoever arrives first does the closing; a second call ends at once.
    if (std::exchange(_closing, true)) co_return;
    for (const Ref<Object>& area : _goTouch) area->SetActive(false);
    Remove();
    // The two waits give the animator time to act on the close trigger before its length is read.
    co_await EndOfFrame();
    co_await NextFrame();
    co_await Seconds(_animator->Length());
    InovkeDetroy();
}

void Panel_RewardCha::InovkeDetroy() {
    // The callback is moved into a local first: it then runs at most once, even if this method is
    // called again, and does not depend on the member after the object is destroyed.
    const Callback<> done = std::exchange(_callbackDestroy, nullptr);
    GetObject()->Destroy();
    if (done) done();
}

}  // namespace corvane
