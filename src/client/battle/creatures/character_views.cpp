// The character outside battle: the details screen, the collection book, the squad editor (model or icon), the
// formation panel and the repair list. Each view fills the tables and skills, registers the states that drive the
// animator (all but the jump move), loads the model and starts the idle.
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/hud/sprite_pixel_perfect.h"
#include "client/datastore/client_records.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_character.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/game_tables.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

namespace {

constexpr std::string_view kIconBundle = "Cha_IconModel_N";
constexpr std::string_view kIconModel = "Model_IconModel_N";

}  // namespace

// The record's first two skills are appended, without clearing: a second set-up shows them twice, as its caller
// expects of a view that is set up once.
void Character::AppendViewSkills(const ClientPcInfo& pcInfo) {
    for (size_t i = 0; i < pcInfo.HaveSkillList.size() && i < 2; ++i) {
        _table_Skill.push_back(Common::Tables().GetTableSkill(pcInfo.HaveSkillList[i]->SkillKeyString));
    }
}

void Character::TakeViewTables(const Shared<ClientPcInfo>& pcInfo, const Shared<Table_CharSkin>& skin) {
    _PCInfo = pcInfo;
    _table_PC = Common::Tables().GetTablePC(pcInfo->Index);
    _table_skin = skin;
    AppendViewSkills(*pcInfo);
    SetCreatureType(eCreatureType::CHARACTER);
    _table_PCAblity = Common::Tables().GetTablePCAbility(pcInfo->Index);
}

// The resource manager gives every loaded view model unit scale.
Routine Character::LoadView(std::string bundle, std::string asset) {
    Ref<Object> model;
    // Named first: the compiler mishandles temporaries with destructors inside a co_await expression.
    Routine load = ResourceManager::InstantiateGameObjectAsync(
        std::move(bundle), std::move(asset), GetObject(), Bind([&model](const Ref<Object>& made) { model = made; }));
    co_await load;
    _model = model;
}

void Character::FinishView(bool refreshRenderers) {
    BindAnimator();
    FindSpecialPosition();
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
    UpdateBoundBoxMesh();
    if (refreshRenderers) InitRendererObjects();
}

void Character::FrameView(const Ref<SpritePixelPerfect>& perfect) {
    if (_animator) _animator->UpdateAnim();
    UpdateBoundBoxMesh();
    if (perfect) perfect->Zoom(this);
}

Routine Character::InitCharacterFormation(Shared<ClientPcInfo> pcInfo, bool, Callback<> end) {
    TakeViewTables(pcInfo, pcInfo->CurrentSkin());
    AddStates(false);
    // Named first: g++ 12 destroys a conditional's temporary twice when the routine is stopped inside the co_await.
    const std::string model = _table_skin ? _table_skin->PCModelID : std::string();
    co_await LoadView(pcInfo->Index, model);
    FinishView(true);
    if (end) std::exchange(end, nullptr)();
}

// The icon model shows whose icon it is once it knows the record.
void Character::GiveIconRecord(const Shared<ClientPcInfo>& pcInfo) {
    if (const Ref<FormationIconCharacter> icon = GetObject()->GetInChildren<FormationIconCharacter>(Search::All)) {
        icon->SetPcInfo(pcInfo);
    }
}

Routine Character::InitCharacterFormation2D(Shared<ClientPcInfo> pcInfo, bool, Callback<> end) {
    TakeViewTables(pcInfo, pcInfo->CurrentSkin());
    AddStates(false);
    co_await LoadView(std::string(kIconBundle), std::string(kIconModel));
    FinishView(true);
    GiveIconRecord(pcInfo);
    if (end) std::exchange(end, nullptr)();
}

Routine Character::ChangeCharacterFormation2D(Shared<ClientPcInfo> pcInfo) {
    co_await LoadView(std::string(kIconBundle), std::string(kIconModel));
    FinishView(true);
    GiveIconRecord(pcInfo);
}

Routine Character::ChangeCharacterFormation3D(Shared<ClientPcInfo> pcInfo) {
    // Named first: g++ 12 destroys a conditional's temporary twice when the routine is stopped inside the co_await.
    const std::string model = _table_skin ? _table_skin->PCModelID : std::string();
    co_await LoadView(pcInfo->Index, model);
    FinishView(true);
}

Routine Character::InitCharacterLobby(Shared<ClientPcInfo> pcInfo, bool, Ref<SpritePixelPerfect> perfect,
                                      Shared<Table_CharSkin> tCharSkin) {
    TakeViewTables(pcInfo, tCharSkin);
    if (_fsm->GetCountState() == 0) AddStates(false);
    // The model's name is held apart: g++ 12 destroys a conditional's temporary twice inside a co_await.
    const std::string model = tCharSkin ? tCharSkin->PCModelID : std::string();
    co_await LoadView(pcInfo->Index, model);
    BindAnimator();
    FindSpecialPosition();
    _fsm->ChangeState(eFSM_Creature_State::IDLE);
    FrameView(perfect);
}

// The collection book's ability row is that of the collection entry's own key.
void Character::TakeBookTables(const Shared<Table_CharCollection>& tPC, const Shared<Table_CharSkin>& tSkin) {
    const GameTables& tables = Common::Tables();
    _table_Skill = tables.GetTableSkill(tPC, static_cast<uint8_t>(tPC->Char_Grade));
    _table_PC = tables.GetTablePC(tPC->Char_Key);
    _table_skin = tSkin;
    _table_PCAblity = tables.GetTablePCAbility(tPC->Key);
    SetCreatureType(eCreatureType::CHARACTER);
    AddStates(false);
}

Routine Character::InitCharacterBook(Shared<Table_CharCollection> tPC, bool, Ref<SpritePixelPerfect> perfect,
                                     Shared<Table_CharSkin> tSkin) {
    TakeBookTables(tPC, tSkin);
    const std::string model = tSkin ? tSkin->PCModelID : std::string();
    co_await LoadView(tPC->Char_Key, model);
    FinishView(true);
    FrameView(perfect);
}

void Character::InitCharacterBookChangeSkin(const Shared<Table_CharCollection>& tPC, bool reset_Scale,
                                            const Ref<SpritePixelPerfect>& perfect,
                                            const Shared<Table_CharSkin>& tSkin) {
    TakeBookTables(tPC, tSkin);
    _model = ResourceManager::LoadObject(
        ResourceManager::LoadModel(tPC->Char_Key, tSkin ? tSkin->PCModelID : std::string()), GetObject(), reset_Scale);
    FinishView(true);
    FrameView(perfect);
}

void Character::InitCharacterFormationTest(const Shared<ClientPcInfo>& pcInfo, bool, const Callback<>&) {
    TakeViewTables(pcInfo, pcInfo->CurrentSkin());
    AddStates(false);
    _model = ResourceManager::LoadObject(
        ResourceManager::LoadModel(pcInfo->Index, _table_skin ? _table_skin->PCModelID : std::string()), GetObject(),
        false);
    FinishView(true);
}

// The material colours stay; only the blocks take the alpha.
void Character::SetAlpha(float a) {
    const std::vector<Ref<Renderer>>& renderers = RendererObjects();
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i]) WriteBlock(i, Color{renderers[i]->Tint.r, renderers[i]->Tint.g, renderers[i]->Tint.b, a});
    }
}

}  // namespace corvane
