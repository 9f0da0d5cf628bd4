/*
 * Fills and drives the detail page of one collection entry. An opener hands the entry over with
 * SetBookDetailInfo, Start builds the render targets and the viewport, and InitBook then puts the
 * entry on the page, as it does again after each step through the book. Two figures live side by
 * side: the large model hangs under the model camera and is filmed into _texPc, while the battle
 * model stands in a viewport of its own and is filmed into the _texSD pictures. Slow work runs in
 * routines, so code that swaps an entry or a skin stops them before it destroys what they use. The
 * zoom view borrows the model camera for the screen, and OnBtnViewBack gives it back to the page.
 */
#include "client/character/panel_character_book_detail.h"

#include <algorithm>

#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/object_picker.h"
#include "client/app/scene_base.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "client/character/book_capture.h"
#include "client/character/character_screens.h"
#include "client/character/model/collection_book.h"
#include "client/character/ui_character_book.h"
#include "client/datastore/client_records.h"
#include "client/lobby/lobby_actor.h"
#include "client/story/actor.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/ui/extend_button.h"
#include "client/ui/texture_polygon.h"
#include "platform/base/random.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/camera_2d.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CharacterBookDetail);

namespace {

constexpr int kDefaultSkinText = 193;
constexpr Vec3 kModelPlace{0, -1.2f, 10};
constexpr Vec3 kBodyZoneCenter{0, 1.1f, 0};
constexpr Vec3 kBodyZoneSize{1.0f, 2.2f, 1};
constexpr Vec3 kViewPortShift{100, 100, 100};
constexpr float kViewTweenSeconds = 0.2f;
// Local places of the large picture in the zoom view and on the page. The way back moves to
// kPagePlace and not to a remembered position, so a picture moved in the template needs this value
// changed with it.
constexpr Vec3 kZoomedPlace{-230, 0, 0}, kPagePlace{523, 2, 0};
constexpr float kPageCameraSize = 1.3f, kZoomCameraSize = 1.3f;
// The battle model plays every kind of animation in turn but its fall and its flinches.
constexpr int kLastAnimation = 22;
constexpr float kPauseBetweenAnimations = 1.0f;

bool Shows(eAndroidAnimationType type) {
    return type != eAndroidAnimationType::die && type != eAndroidAnimationType::hit01 &&
           type != eAndroidAnimationType::hit02;
}

// The bounds belong to the higher step: 39 takes the first list, 40 the second, 70 the third, and
// 100 or more the fourth. The result points into the script row, so the caller has to hold the row
// while it reads the list.
const std::vector<std::string>* VoicesByFavour(const Table_LobbyScript& script, uint32_t shownFavour) {
    if (shownFavour < 40) return &script.LobbyScript1VoiceName;
    if (shownFavour < 70) return &script.LobbyScript2VoiceName;
    if (shownFavour < 100) return &script.LobbyScript3VoiceName;
    return &script.LobbyScript4VoiceName;
}

// A label that is not bound is passed over, so a page layout may leave some of these out.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

}  // namespace

Panel_CharacterBookDetail::Panel_CharacterBookDetail() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_CharacterBookDetail::Describe(Binder<Panel_CharacterBookDetail>& b) {
    b.FIELD(_cameraModel).FIELD(_texPc).FIELD(_texSD).FIELD(_lblNo).FIELD(_lblName);
    b.FIELD(_lblEngName).FIELD(_lblHeight).FIELD(_lblWeight).FIELD(_lblWeapon).FIELD(_lblWeapon2).FIELD(_lblDesc);
    b.FIELD(_lblSkinName).FIELD(_lblType).FIELD(_lblClass).FIELD(_sprGrade).FIELD(_lblAttDisp).FIELD(_lblAtkRateDisp);
    b.FIELD(_lblDefDisp).FIELD(_lblAssistDisp).FIELD(_lblHpDisp).FIELD(_lblSpeedDisp).FIELD(_texAbility).FIELD(_goLock);
    b.FIELD(_goIsHaveView).FIELD(_btnSkinLeft).FIELD(_btnSkinRight).FIELD(_btnVoice).FIELD(_goBtnBack);
    b.FIELD(_goBtnCharDetailBack).FIELD(_goNextPc).FIELD(_goPrePc).FIELD(_goReturnViewBtn).FIELD(_goWrapper);
    b.FIELD(_goBtnReturn).FIELD(_texCam).FIELD(_goModeChange).FIELD(_goFacingCamera).FIELD(_goScreenShot);
    b.METHOD(OnBtnView).METHOD(OnBtnViewBack).METHOD(OnBtnRotatePlus).METHOD(OnBtnRotateMinus);
    b.METHOD(OnBtnRigthSkin).METHOD(OnBtnLeftSkin).METHOD(OnBtnWound).METHOD(OnBtnVoice).METHOD(OnBtnModeChange);
    b.METHOD(OnBtnCamRotate).METHOD(OnBtnCapture).METHOD(OnBtnPrePc).METHOD(OnBtnNextPc);
    b.METHOD(OnBtnCharacterDetailBack).METHOD(OnBack);
}

// Apart from four navigation buttons this only stores the entry. Start gives up when there is no
// row, so an opener calls this before Start runs; on a page already running, InitBook has to
// follow for the new entry to appear. An entry opened from the book gets the arrows and the book's
// back button, one opened from elsewhere only the other back button.
void Panel_CharacterBookDetail::SetBookDetailInfo(Shared<Table_CharCollection> row, Shared<ClientPcInfo> pc,
                                                  std::string number, int bookNumber, bool isHave, bool fromBook) {
    _tableCharCollection = std::move(row);
    _SelectPCInfo = std::move(pc);
    _strNo = std::move(number);
    _bookNumber = bookNumber;
    _isHave = isHave;
    _goBtnCharDetailBack->SetActive(!fromBook);
    _goBtnBack->SetActive(fromBook);
    _goNextPc->SetActive(fromBook);
    _goPrePc->SetActive(fromBook);
}

void Panel_CharacterBookDetail::Start() {
    Show(true, false, true);
    // Opened without an entry (no opener named one), the page shows nothing.
    if (!_tableCharCollection) return;
    // The camera mode needs the phone's camera and its picture rights, which a desktop does not grant.
    _isCameraPermission = false;
    panZoom = _cameraModel->GetObject()->Get<PanAndZoom>();
    objectPicker = _cameraModel->GetObject()->Get<ObjectPicker>();
    Require(panZoom && objectPicker, "the book page's model camera lacks its pan-and-zoom or its picker");
    // The picker has to aim through the camera that films the model, since the figure stands
    // before no other one here.
    objectPicker->TargetCamera = _cameraModel;
    _goReturnViewBtn->SetActive(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    _renderTexture = MakeShared<RenderTexture>(kModelTextureWidth, kModelTextureHeight, "Book model");
    _cameraModel->TargetTexture = _renderTexture;
    _texPc->Art = _renderTexture;
    // The battle texture takes the size of the first small picture, so that it fills that picture
    // pixel for pixel; with no picture bound it is 256 by 256. The pictures in _texSD share this
    // one texture.
    const Vec2 sdSize = _texSD.empty() ? Vec2(256) : _texSD.front()->Size();
    rt = MakeShared<RenderTexture>(static_cast<int>(sdSize.x), static_cast<int>(sdSize.y), "Book battle model");
    // Without this template _goSpriteModel stays null, MakeBattleModel makes nothing and
    // SetUpBattleModel ends at once, so the page works without its battle model.
    if (const Shared<Template> viewport = ResourceManager::LoadUIPrefab(kViewPortTemplate)) {
        // In the world, away from everything else, so that its camera films the battle model alone.
        _goViewPort = viewport->Instantiate(nullptr);
        _goViewPort->SetPosition(_goViewPort->Position() + kViewPortShift);
        _goSpriteModel = _goViewPort->FindDescendant("goSpriteModel");
        if (const Ref<Object> eye = _goViewPort->FindDescendant("View Camera")) {
            if (const Ref<Camera> camera = eye->Get<Camera>()) camera->TargetTexture = rt;
            _Pixelperfect = eye->Get<SpritePixelPerfect>();
        }
    }
    for (const Ref<Picture>& sd : _texSD) sd->Art = rt;
    // The page starts outside the zoom view: panning stays off until SwitchCameraToScreen turns it
    // on.
    panZoom->SetEnabled(false);
    _texCam->SetEnabled(false);
    _goFacingCamera->SetActive(false);
    _goScreenShot->SetActive(false);
    _goModeChange->SetActive(_isCameraPermission);
    objectPicker->bCheckUICollision = true;
    // Comes last, because the models it makes hang under the camera and the viewport prepared
    // above.
    InitBook();
}

// The model camera hangs in the interface, whose scale shrinks what stands before it: its view shrinks alike, so that
// the figure fills the picture at any window size and while the page pops in.
void Panel_CharacterBookDetail::LateUpdate() {
    // In the zoom view the size belongs to the pan-and-zoom; writing it here every frame would
    // undo the player's zoom.
    if (_zoomed) return;
    // At a world scale of 0.5, for example, the half height becomes 0.65 and the figure keeps its
    // share of the picture.
    _cameraModel->OrthographicSize = kPageCameraSize * _cameraModel->GetObject()->WorldScale().y;
}

// The viewport was made without a parent, so it does not go away with the page and is destroyed by
// hand, as is the object of the last voice. The camera lets go of its texture before the page
// drops its own hold on it. The checks matter for a page that never got an entry, where most of
// these are null.
void Panel_CharacterBookDetail::OnDestroy() {
    Panel_Base::OnDestroy();
    if (_model) _model->Destroy();
    if (_character) _character->GetObject()->Destroy();
    if (_goViewPort) _goViewPort->Destroy();
    if (_voiceAudio) _voiceAudio->GetObject()->Destroy();
    if (_cameraModel) _cameraModel->TargetTexture = nullptr;
    _renderTexture = nullptr;
    rt = nullptr;
}

// Both ways out, the back key here and the button in OnBack, run the opener's callback, so that an
// opener that hid something for the page can show it again. The callback is copied first and thus
// stays alive if running it replaces or destroys the member.
void Panel_CharacterBookDetail::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    if (const auto back = _callbackBack) back();
}

void Panel_CharacterBookDetail::OnBack() {
    Panel_Base::OnBack();
    if (const auto back = _callbackBack) back();
}

// Puts the stored entry on the page from the start: first skin, new models, new profile. It runs
// once from Start and again from StepBook, so it also has to clear away what the previous entry
// left.
void Panel_CharacterBookDetail::InitBook() {
    DataManager& store = character::Store();
    store.RemoveNewReddotCollectionHero(_tableCharCollection);
    _listCharSkin = store.GetTableSkin(_tableCharCollection->Char_Key);
    // Index 0 must be the skin with the lowest Skin_Idx, since that one is shown under the default
    // name and not its own. The stable sort leaves skins with equal numbers in the store's order.
    std::ranges::stable_sort(_listCharSkin, {}, [](const Shared<Table_CharSkin>& skin) { return skin->Skin_Idx; });
    _skinIndex = 0;
    _selectSkin = _listCharSkin.empty() ? nullptr : _listCharSkin.front();
    SetText(_lblSkinName, Localization::Get(kDefaultSkinText));
    if (_character) _character->GetObject()->DestroyNow();
    _character = nullptr;
    // Has to come before the routines started below, or it would stop them too. A loop still
    // playing the old battle model, or a load about to place the old figure, ends here.
    StopAllRoutines();
    if (_selectSkin) StartRoutine(LoadModel2D(_selectSkin->PC2DModelID));
    // Skins can be browsed only for a collected character with more than one. The left button is
    // off in either case, because the page opens on the first skin.
    const bool browse = _isHave && _listCharSkin.size() > 1;
    _btnSkinRight->SetEnabled(browse);
    _btnSkinLeft->SetEnabled(false);
    MakeBattleModel();
    StartRoutine(SetUpBattleModel(true));
    ShowProfile();
}

void Panel_CharacterBookDetail::ShowProfile() {
    const Table_CharCollection& row = *_tableCharCollection;
    SetText(_lblNo, _strNo);
    // The theme's grade tags stand for the grade marks of every character screen.
    Common::ShowSprite(*_sprGrade, "Grade_Tag_" + std::to_string(row.Char_Grade));
    SetText(_lblClass, Common::GetGradeString(row.Char_Grade));
    SetText(_lblName, row.Char_Name);
    SetText(_lblEngName, row.Char_Name_EngDisp);
    for (const Ref<Object>& lock : _goLock) lock->SetActive(!_isHave);
    // Pairs each stat label with its rank, so that the two branches below walk the same list and
    // neither can miss a label.
    const std::pair<const Ref<Label>*, int> stats[] = {
        {&_lblAttDisp, row.Char_AtkDisp}, {&_lblAtkRateDisp, row.Char_AtkRateDisp},
        {&_lblDefDisp, row.Char_DefDisp}, {&_lblAssistDisp, row.Char_AssistDisp},
        {&_lblHpDisp, row.Char_HpDisp},   {&_lblSpeedDisp, row.Char_SpeedDisp}};
    if (_isHave) {
        SetText(_lblHeight, row.Char_Height);
        SetText(_lblWeight, row.Char_Weight);
        SetText(_lblWeapon, row.Char_WeaponDesc1);
        SetText(_lblWeapon2, row.Char_WeaponDesc2);
        SetText(_lblDesc, row.Char_Desc);
        SetText(_lblType, Common::GetClassRoleType(row.Char_Class, row.Char_Role));
        // The chart's corners, in their order around it; the table rates each from 1 to 10.
        _texAbility->VerticesDistances = {row.Char_DefDisp / 10.0f,     row.Char_AssistDisp / 10.0f,
                                          row.Char_SpeedDisp / 10.0f,   row.Char_AtkDisp / 10.0f,
                                          row.Char_AtkRateDisp / 10.0f, row.Char_HpDisp / 10.0f,
                                          row.Char_DefDisp / 10.0f};
        for (const auto& [label, rank] : stats) SetText(*label, Common::GetStatGradeString(rank));
    } else {
        // Number, name and grade were set above for either case; an entry not collected hides only
        // the rest.
        SetText(_lblHeight, "???");
        SetText(_lblWeight, "???");
        SetText(_lblWeapon, "Battle Skill – ????");
        SetText(_lblWeapon2, "?????");
        SetText(_lblType, "????");
        SetText(_lblDesc, "");
        for (const auto& [label, rank] : stats) SetText(*label, "-");
        // Seven values for six axes: the first corner is repeated at the end to close the outline,
        // as in the branch above. All at 1, they draw the chart at its full size and give no rank
        // away.
        _texAbility->VerticesDistances.assign(7, 1.0f);
    }
    for (const Ref<Object>& view : _goIsHaveView) view->SetActive(_isHave);
    // The distances are written straight into a field, so the chart has to be told to draw itself
    // again.
    _texAbility->MarkChanged();
}

// Takes the id by value: the routine runs on after its caller has moved to other skins, and a
// reference could point to a string that is gone. InitBook and ReFreshSkin stop a load that is
// still waiting, so that it cannot add a second figure beside the new one.
Routine Panel_CharacterBookDetail::LoadModel2D(std::string modelId) {
    if (_model) _model->DestroyNow();
    _model = nullptr;
    // The model arrives a frame later, as a load from its bundle would.
    co_await NextFrame();
    // An id without a template leaves _model null, and then OnBtnView has nothing to zoom to.
    if (const Shared<Template> figure = Assets::Find<Template>(modelId)) {
        PlaceModel2D(ResourceManager::LoadObject(figure, _cameraModel->GetObject(), true), _listCharSkin.front());
    }
    // A character not collected yet is a black silhouette.
    _texPc->SetColor(_isHave ? Color::White() : Color::Black());
}

// Shared by the first load and by each change of skin or look. It records the figure in _model,
// which is what the next change destroys, and makes it answer touches.
void Panel_CharacterBookDetail::PlaceModel2D(const Ref<Object>& model, const Shared<Table_CharSkin>& skin) {
    if (!model) return;
    model->SetLocalPosition(kModelPlace);
    const Ref<corvane::Actor> actor = model->Get<corvane::Actor>();
    _model = actor ? actor->GetObject() : model;
    ResourceManager::SetLayer(_model, Layers::CharacterBook);
    // The figure answers touches as the lobby's does.
    Ref<LobbyActor> body;
    // A model that brings its own box keeps it. Otherwise the zone spans 1 unit across and 0 to
    // 2.2 upwards from the model's origin.
    if (!_model->Get<BoxCollider>()) {
        const Ref<BoxCollider> zone = _model->Add<BoxCollider>();
        zone->Center = kBodyZoneCenter;
        zone->Size = kBodyZoneSize;
    }
    body = _model->Add<LobbyActor>();
    body->SetOwnerPc(_SelectPCInfo, skin);
    // Some figures have a separate part for a special touch. It gets a component of its own, and
    // the two are linked both ways, each knowing the other, with the same owner and skin.
    if (actor && actor->GetSpecialTouch()) {
        const Ref<LobbyActorSpecialTouch> special = actor->GetSpecialTouch()->Add<LobbyActorSpecialTouch>();
        special->SetParentActor(body);
        special->SetOwnerPc(_SelectPCInfo, skin);
        body->SetChildActor(special);
    }
}

// Makes only an empty holder with a Character on it; the body and the animator come with
// SetUpBattleModel, which therefore has to follow each call.
void Panel_CharacterBookDetail::MakeBattleModel() {
    if (!_goSpriteModel) return;
    const Ref<Object> holder = Object::Create("bookCharacter", _goSpriteModel);
    holder->SetLocalPosition(Vec3(0));
    holder->SetLocalScale(Vec3(1));
    _character = holder->Add<Character>();
}

// With load the routine waits until the character is ready, as for a new entry; without it the
// skin is applied in one call, as for a change of skin on the same entry. The animations start
// only after either one.
Routine Panel_CharacterBookDetail::SetUpBattleModel(bool load) {
    if (!_character) co_return;
    if (load) {
        // Named first: a temporary inside a co_await expression is destroyed twice.
        Routine load = _character->InitCharacterBook(_tableCharCollection, true, _Pixelperfect, _selectSkin);
        co_await load;
    } else {
        _character->InitCharacterBookChangeSkin(_tableCharCollection, true, _Pixelperfect, _selectSkin);
    }
    // The handle is kept so that OnBtnView can stop this loop alone and leave other routines
    // running.
    _coSdAnim = StartRoutine(coSDAnim());
}

// Plays through the kinds without end, starting over from the first whenever it is launched again.
// A battle model not collected is painted black and stays still, so the routine ends there.
Routine Panel_CharacterBookDetail::coSDAnim() {
    for (const Ref<Picture>& sd : _texSD) sd->SetColor(_isHave ? Color::White() : Color::Black());
    if (!_isHave) co_return;
    for (;;) {
        // Gives up a frame while there is nothing to animate. Without that wait the endless loop
        // would never return and the program would hang.
        if (!_character || !_character->Animator()) {
            co_await NextFrame();
            continue;
        }
        for (int kind = 0; kind <= kLastAnimation; ++kind) {
            const auto type = static_cast<eAndroidAnimationType>(kind);
            // The character is checked again on each round, since it can go away during one of the
            // waits below.
            if (!Shows(type) || !_character) continue;
            // Each kind starts from the idle pose. A kind without a clip simply stays idle through
            // the pause; a clip of 2 seconds plays, and the next kind begins about 3 seconds after
            // it started.
            _character->PlayAnimation(eAndroidAnimationType::idle01, true);
            co_await EndOfFrame();
            if (_character && _character->Animator() && _character->Animator()->HasClip(type)) {
                _character->PlayAnimation(type, true);
                co_await Seconds(_character->Animator()->GetAnimLength(type));
            }
            co_await Seconds(kPauseBetweenAnimations);
        }
    }
}

// A new skin opens undamaged: its damaged look may not exist, and RefreshSkinAndWound would then
// search for an empty id. StepSkin gets both buttons along with the index, so that they can follow
// the position in the list.
void Panel_CharacterBookDetail::OnBtnRigthSkin() {
    IsWoundshow = false;
    _skinIndex =
        character::StepSkin(_skinIndex, static_cast<int>(_listCharSkin.size()), 1, *_btnSkinLeft, *_btnSkinRight);
    ReFreshSkin();
}

void Panel_CharacterBookDetail::OnBtnLeftSkin() {
    IsWoundshow = false;
    _skinIndex =
        character::StepSkin(_skinIndex, static_cast<int>(_listCharSkin.size()), -1, *_btnSkinLeft, *_btnSkinRight);
    ReFreshSkin();
}

void Panel_CharacterBookDetail::ReFreshSkin() {
    if (!_character || _listCharSkin.empty()) return;
    _selectSkin = _listCharSkin.at(static_cast<size_t>(_skinIndex));
    SetText(_lblSkinName, _skinIndex == 0 ? Localization::Get(kDefaultSkinText) : _selectSkin->SkinName);
    // Before anything is destroyed, since the animation loop works on _character and a waiting
    // load would place the earlier figure.
    StopAllRoutines();
    RefreshSkinAndWound();
    // The battle model is replaced and not repainted: the old holder goes at once and a new one
    // takes the new skin, without the wait of a first load.
    _character->GetObject()->DestroyNow();
    _character = nullptr;
    MakeBattleModel();
    StartRoutine(SetUpBattleModel(false));
}

void Panel_CharacterBookDetail::OnBtnWound() {
    // A skin without a damaged model ignores the button, so IsWoundshow is true only while there
    // is a look to show.
    if (!_selectSkin || _selectSkin->PC2DModelID_Damage.empty()) return;
    IsWoundshow = !IsWoundshow;
    RefreshSkinAndWound();
}

// Swaps the large figure in place, with no frame between as in LoadModel2D. The battle model and
// the colour of the picture are left as they are.
void Panel_CharacterBookDetail::RefreshSkinAndWound() {
    if (_model) _model->DestroyNow();
    _model = nullptr;
    if (!_selectSkin) return;
    const std::string& id = IsWoundshow ? _selectSkin->PC2DModelID_Damage : _selectSkin->PC2DModelID;
    if (const Shared<Template> figure = Assets::Find<Template>(id)) {
        PlaceModel2D(ResourceManager::LoadObject(figure, _cameraModel->GetObject(), true), _selectSkin);
    }
}

// Chooses between a lobby line, which depends on favour, and an ordinary voice. Without an owned
// character the list stays empty and the ordinary voice is the only choice.
void Panel_CharacterBookDetail::OnBtnVoice() {
    const Table_CharCollection& row = *_tableCharCollection;
    const std::string model = _selectSkin ? _selectSkin->PC2DModelID : std::string();
    std::vector<std::string> voices;
    if (_SelectPCInfo) {
        // The skin's own script wins; only a skin that names none falls back to the character's
        // key.
        std::string key = _selectSkin ? _selectSkin->Skin_LobbyScript : std::string();
        if (key.empty()) {
            // A key too short to carry a name names no script.
            const std::string& pcKey = _SelectPCInfo->Index;
            if (pcKey.size() < 6) return;
            // Drops the first four and the last two characters of the key: a key of 12 characters
            // leaves the 6 in the middle, appended to the prefix. With fewer than 6 the
            // subtraction would wrap round to a huge length, hence the check above.
            key = "LobbyScript" + pcKey.substr(4, pcKey.size() - 6);
        }
        const Shared<Table_LobbyScript> script = Common::Store().GetTableLobbySkinScript(key);
        if (!script) return;
        voices = *VoicesByFavour(*script, _SelectPCInfo->ViewFavorPoint());
    }
    GameSoundManager& sound = *GameSoundManager::Instance();
    // The empty list is tested first, so that Pick is never asked to choose from nothing.
    if (!voices.empty() && Random::Global().Range(0, 2) == 0) {
        _voiceAudio = sound.PlayVoiceLobby(row.Char_Key, model, Random::Global().Pick(voices), 1, 0, true);
    } else {
        _voiceAudio = sound.PlayVoice(row.Char_Key, model, Common::RandomEnum<GlobalDefines::VOICETYPE>(), 1, 0, true);
    }
    // With no clip there is no length to wait for, so the button stays usable.
    if (!_voiceAudio || !_voiceAudio->Clip) return;
    _btnVoice->SetEnabled(false);
    StartRoutine(VoiceEnd(_voiceAudio->Clip->Length()));
}

Routine Panel_CharacterBookDetail::VoiceEnd(float seconds) {
    co_await Seconds(seconds);
    _btnVoice->SetEnabled(true);
}

// Turns and moves the picture first and hands the camera over only when the move is done, so that
// the figure seems to grow out of the page. The battle model rests meanwhile: its loop is stopped
// and its object switched off.
void Panel_CharacterBookDetail::OnBtnView() {
    if (!_model) return;
    Tween::RotateLocal(_texPc->GetObject(), {0, 0, 90}, kViewTweenSeconds);
    Tween::MoveLocal(_texPc->GetObject(), kZoomedPlace, kViewTweenSeconds)
        .OnComplete(Bind(&Panel_CharacterBookDetail::SwitchCameraToScreen));
    _goReturnViewBtn->SetActive(true);
    _goWrapper->SetActive(false);
    KeyListener::GetClass()->isPlaySequence = true;
    _coSdAnim.Stop();
    if (_character) _character->GetObject()->SetActive(false);
}

// From here the camera draws straight to the screen instead of into the picture. _zoomed is set
// before the sizes, because it keeps LateUpdate from overwriting them. The starting size is the
// page's, so the figure does not jump.
void Panel_CharacterBookDetail::SwitchCameraToScreen() {
    _zoomed = true;
    panZoom->SetEnabled(true);
    const float size = kZoomCameraSize * _cameraModel->GetObject()->WorldScale().y;
    if (const Ref<Camera2D> view = _cameraModel->GetObject()->Get<Camera2D>()) view->SetHalfHeight(size);
    _cameraModel->OrthographicSize = size;
    _cameraModel->TargetTexture = nullptr;
    // Clearing nothing keeps what other cameras have drawn, and the depth puts this camera after
    // those with a lower one.
    _cameraModel->Clear = ClearMode::Nothing;
    _cameraModel->Depth = 2;
    _texPc->SetEnabled(false);
    panZoom->DragSpeed = Vec2(2);
    panZoom->MaxZoomIn = 4;
    panZoom->ThroughInterface = true;
    panZoom->StopOnDragStart = true;
    // The figure is now touched across the whole screen, so interface elements lying over it no
    // longer block the picker.
    objectPicker->bCheckUICollision = false;
}

// Undoes OnBtnView and SwitchCameraToScreen together; a setting changed in either has to be put
// back here.
void Panel_CharacterBookDetail::OnBtnViewBack() {
    _zoomed = false;
    // The battle model is awake again before its loop restarts below, from the first animation.
    if (_character) _character->GetObject()->SetActive(true);
    StopAllRoutines();
    _coSdAnim = StartRoutine(coSDAnim());
    Tween::RotateLocal(_texPc->GetObject(), {0, 0, 0}, kViewTweenSeconds);
    Tween::MoveLocal(_texPc->GetObject(), kPagePlace, kViewTweenSeconds);
    _texPc->SetEnabled(true);
    _texCam->SetEnabled(false);
    _goReturnViewBtn->SetActive(false);
    _goWrapper->SetActive(true);
    KeyListener::GetClass()->isPlaySequence = false;
    // Dragging and turning moved the pan target and the camera. Both return to their origin, or
    // the page's picture would show the figure off centre or tilted.
    if (panZoom->PanTarget()) panZoom->PanTarget()->SetPosition(Vec3(0));
    _cameraModel->GetObject()->SetLocalPosition(Vec3(0));
    _cameraModel->TargetTexture = _renderTexture;
    _cameraModel->Clear = ClearMode::SolidColor;
    _cameraModel->GetObject()->SetLocalEulerAngles(Vec3(0));
    // A provisional value: with _zoomed off, the next LateUpdate applies the interface's scale to
    // it.
    _cameraModel->OrthographicSize = kPageCameraSize;
    panZoom->ThroughInterface = false;
    panZoom->SetEnabled(false);
    objectPicker->bCheckUICollision = true;
}

// Rolls the camera and not the figure, by 45 degrees a press, so eight presses make a full turn.
// OnBtnViewBack sets the angle back to zero.
void Panel_CharacterBookDetail::OnBtnRotatePlus() {
    const Ref<Object> camera = _cameraModel->GetObject();
    camera->SetLocalEulerAngles(camera->LocalEulerAngles() + Vec3(0, 0, kRotateStep));
}

void Panel_CharacterBookDetail::OnBtnRotateMinus() {
    const Ref<Object> camera = _cameraModel->GetObject();
    camera->SetLocalEulerAngles(camera->LocalEulerAngles() - Vec3(0, 0, kRotateStep));
}

// Without a device camera neither the mode nor its switch has anything to show.
void Panel_CharacterBookDetail::OnBtnModeChange() {}
void Panel_CharacterBookDetail::OnBtnCamRotate() {}

// The return button is hidden around the call, so that it does not appear in the saved picture.
void Panel_CharacterBookDetail::OnBtnCapture() {
    _goBtnReturn->SetActive(false);
    SaveBookPicture();
    _goBtnReturn->SetActive(true);
}

void Panel_CharacterBookDetail::OnBtnPrePc() {
    StepBook(false);
}

void Panel_CharacterBookDetail::OnBtnNextPc() {
    StepBook(true);
}

void Panel_CharacterBookDetail::StepBook(bool forward) {
    IsWoundshow = false;
    const DataManager& store = Common::Store();
    // The direction lies only in the order of the rows: the same search runs over ascending or
    // descending numbers, starting from the current number and body type.
    const DataTable<Table_CharCollection> ordered =
        forward ? store.GetTableCharCollectionSortNumber() : store.GetTableCharCollectionSortNumberReverse();
    const Shared<Table_CharCollection> target =
        NextBookEntry(ordered.Rows(), _tableCharCollection->Char_BodyType, _bookNumber);
    // Without a further entry the page stays on the one it shows.
    if (!target) return;
    const std::vector<std::string>& collected = store.GetCollectionHero();
    // Whether an entry counts as collected comes from the list of collected keys and not from the
    // owned character, so the two arguments are looked up apart.
    SetBookDetailInfo(target, store.GetMyPCClient(target->Char_Key), BookNumberText(target->Char_Number),
                      target->Char_Number, std::ranges::find(collected, target->Char_Key) != collected.end(), true);
    InitBook();
}

}  // namespace corvane
