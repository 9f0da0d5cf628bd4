// A transformation: while a transforming buff holds, the character turns into another character's model and
// skills, and back when the server removes the buff.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/datastore/client_records.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"

namespace corvane {

using namespace CVEventSystem;

// The old model may be the one whose clip event asked for the change, or the one a state waits on: it is switched
// off at once, so that it fires nothing further and no search finds it, and goes at the end of the frame.
void Character::ChangeCharacter(const Shared<ClientPcInfo>& record, bool change) {
    Creature::ChangeCharacter(record, change);
    _PCTrasFormerInfo = record;
    _changeSkill = change;
    if (!change) IsChangeTransform = false;
    const Shared<ClientPcInfo>& source = change ? record : _PCInfo;
    if (!source) return;
    BuildSkills(*source);
    _table_PCAblity = Common::Tables().GetTablePCAbility(source->Index);

    if (_model) {
        _model->SetActive(false);
        _model->Destroy();
    }
    _model = nullptr;
    _animator = nullptr;
    if (_table_skin) {
        const std::string& asset = change ? _table_skin->PCModelID_CH : _table_skin->PCModelID;
        _model = ResourceManager::LoadObject(ResourceManager::LoadModel(source->Index, asset), GetObject(), false);
    }
    BindAnimator();
    InitRendererObjects();
    FindSpecialPosition();

    UpdateBoundBox();
    Handler::Broadcast(Msg::TransformationChr{.creature = this});
}

}  // namespace corvane
