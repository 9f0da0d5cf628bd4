#include "server/battle/battle_session.h"

#include <algorithm>

#include "client/net/model/packet_codec.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/stage_rows.h"
#include "client/workbench/model/unit_enchant.h"
#include "platform/base/log.h"
#include "server/battle/battle_wire.h"
#include "server/favour.h"
#include "server/sortie_stages.h"

namespace corvane {

namespace {

bool IsStrike(const UnitAction& action) {
    return !action.entries.empty() && std::ranges::any_of(action.entries.front().specials, [](const SpecialEffect& s) {
        return s.type == SpecialType::Delayed;
    });
}

}  // namespace

template <class Packet>
void BattleSession::Send(const Packet& packet) {
    _outgoing += AssemblePacket(packet);
}

void BattleSession::Close(std::string_view why) {
    if (_phase != Phase::Closed) LogInfo("A battle session closes: {}", why);
    _phase = Phase::Closed;
}

void BattleSession::Receive(uint16_t id, std::string_view body) {
    if (_phase == Phase::Closed) return;
    try {
        Dispatch(id, body);
    } catch (const std::exception& error) {
        LogWarning("A battle client sent what cannot be followed: {}", error.what());
        Close("an unreadable request");
    }
}

// Requests that this server has no part for are read and let be.
template <class Packet>
void BattleSession::On(const Packet&) {}

// Connection

template <>
void BattleSession::On(const C2S_PACKET_VERSION& version) {
    if (_phase != Phase::Version) return;
    if (version.nPacketVersion != kPacketVersion || version.nDataVersion != kDataVersion) {
        Send(S2C_PACKET_VERSION_FAIL{BattleError::kWrongVersion});
        return;
    }
    _phase = Phase::Login;
    Send(S2C_PACKET_VERSION_SUCCESS{});
}

template <>
void BattleSession::On(const C2S_PING_PONG& ping) {
    Send(S2C_PING_PONG{ping.sendTick});
}

template <>
void BattleSession::On(const C2S_CHECK_CONNECTION& check) {
    Send(S2C_CHECK_CONNECTION{check.TRID});
}

template <>
void BattleSession::On(const C2S_PAUSE& pause) {
    Send(S2C_PAUSE{0, pause.Status});
}

template <>
void BattleSession::On(const C2S_STTEST_GET_ACCOUNTINFO&) {
    Send(S2C_STTEST_GET_ACCOUNTINFO{_wid});
}

template <>
void BattleSession::On(const C2S_BATTLE_LOGIN& login) {
    if (_phase != Phase::Login) return;
    // The key is spent even when it is right: a second login needs a new address from the world server.
    if (login.WID == 0 || !_keys.Redeem(login.WID, login.InstantKey)) {
        Send(S2C_BATTLE_LOGIN_FAIL{BattleError::kBadKey});
        return;
    }
    _wid = login.WID;
    _friendWid = login.FriendWID;
    _friendSquadIndex = login.FriendSquadIndex;
    _phase = Phase::Entry;
    Send(S2C_BATTLE_LOGIN_SUCCESS{});
}

template <>
void BattleSession::On(const C2S_BATTLE_LOGOUT&) {
    if (_phase == Phase::Version || _phase == Phase::Login) return;
    // Leaving a battle that is not over yet is a retreat: nothing is earned, and those who fell stay broken.
    if (_battle && !_granted) {
        GrantOnce(false);
        SendFallen();
    }
    Send(S2C_BATTLE_LOGOUT{});
    Close("logged out");
}

// Sortie

template <>
void BattleSession::On(const C2S_ENTER_STAGE& entry) {
    if (_phase != Phase::Entry) return;
    EnterStage(entry);
}

// A friend lends his squad only to a stage that allows one, only a squad that he has, and once a day to one pilot;
// it joins the sortie last, to be brought on between waves.
Records<PCInfo> BattleSession::LendFriendSquad(const std::string& stageKey, std::vector<SortieSquad>& squads) const {
    const Shared<Table_MapStage> stage = BattleStage(_tables, stageKey);
    if (_friendWid == 0 || !stage || stage->FriendSquadAllowed != 0) return {};
    LentSquadOf lent = _accounts.LentSquad(_wid, _friendWid, _friendSquadIndex);
    SortieSquad squad{kLentSquadNo, {}};
    for (size_t k = 0; k < lent.members.size(); ++k) {
        if (lent.cells[k] < kGridCells) squad.members.push_back(SquadMemberOf(*lent.members[k], lent.cells[k]));
    }
    if (!squad.members.empty()) squads.push_back(std::move(squad));
    return lent.members;
}

void BattleSession::EnterStage(const C2S_ENTER_STAGE& entry) {
    std::optional<std::vector<SortieSquad>> squads = _accounts.SortieSquads(_wid, entry.SelectedSquadNoList);
    if (!squads) {
        Send(S2C_ENTER_STAGE_FAIL{BattleError::kNoSquad});
        return;
    }
    for (const SortieSquad& squad : *squads) {
        for (const SquadMember& member : squad.members) _crewFavour[member.pcId] = member.favour;
    }
    Records<PCInfo> lent = LendFriendSquad(entry.StageKeyString, *squads);
    auto created = Battle::Create(_tables, BattleSetup{entry.StageKeyString, *squads, _accounts.ResearchBoost(_wid)},
                                  _seeds.NextBits());
    if (const BattleRefusal* refusal = std::get_if<BattleRefusal>(&created)) {
        Send(S2C_ENTER_STAGE_FAIL{refusal->code});
        return;
    }
    // The entry is paid once and stays spent whatever the battle's end.
    if (const std::optional<int> refused = _accounts.AdmitEntry(_wid, entry.StageKeyString, entry.SelectedSquadNoList,
                                                                lent.empty() ? 0 : _friendWid)) {
        Send(S2C_ENTER_STAGE_FAIL{*refused});
        return;
    }
    _battle.emplace(std::get<Battle>(std::move(created)));
    _phase = Phase::Loading;
    S2C_LOAD_STAGE_RESOURCE resources;
    resources.StageKeyString = _battle->StageKey();
    resources.PCEnterInfoList = SortieEntries(*_battle);
    for (const BattleUnit& monster : _battle->Roster()) resources.MonsterEnterInfoList.push_back(MonsterEntry(monster));
    Send(resources);
    // A chosen friend is always answered; one that lent nothing is named as nobody, so that no squad is offered.
    _lentSquad = std::move(lent);
    if (_friendWid != 0) Send(S2C_LOAD_STAGE_FRIENDINFO{_lentSquad, _lentSquad.empty() ? 0 : _friendWid});
}

template <>
void BattleSession::On(const C2S_STAGE_RESOURCE_LOADING_STATE& loading) {
    if (_phase != Phase::Loading || loading.ProgressValue < 100 || _entered) return;
    // The entry is told a success only once the client has loaded everything, however long its story took.
    _entered = true;
    _phase = Phase::Ready;
    const Wallet money = _accounts.Money(_wid);
    Send(S2C_ENTER_STAGE_SUCCESS{money.Metal, money.Nutrient, money.Power});
}

template <>
void BattleSession::On(const C2S_REQUEST_START_TURN_PLAY&) {
    if (_phase != Phase::Ready) return;
    SendWaveBuffs();
    _battle->StartRound();
    BeginChoosing(false);
}

void BattleSession::SendWaveBuffs() {
    S2C_APPLY_BUFFLIST list;
    for (const BuffChange& change : _battle->WaveBuffs()) {
        list.ApplyBuffList.push_back(MakeShared<ApplyBuffInfo>(BuffRecord(change)));
        _toldBuffs[change.buff.id] = change;
    }
    if (!list.ApplyBuffList.empty()) Send(list);
}

void BattleSession::SendBuff(const BuffChange& change) {
    _toldBuffs[change.buff.id] = change;
    if (change.renewed) {
        Send(S2C_UPDATE_BUFF{change.carrier, change.buff.id, change.buff.leftRounds});
    } else {
        Send(S2C_APPLY_BUFF{BuffRecord(change)});
    }
}

void BattleSession::BeginChoosing(bool reconnect) {
    _phase = Phase::Choosing;
    SendTurn(_battle->TurnOrder(), true, reconnect);
    // On auto the client chooses nothing: the round is played at once.
    if (_battle->IsAuto()) PlayRound({});
}

void BattleSession::SendTurn(const std::vector<TurnEntry>& order, bool choosing, bool reconnect) {
    S2C_START_NEW_TURN turn;
    turn.CurrentRound = static_cast<uint8_t>(std::clamp(_battle->Round(), 0, 255));
    turn.CurrentGlobalTurn = ++_globalTurn;
    turn.TurnList = TurnRecords(order, _battle->Round());
    turn.DisplayTurnList = TurnRecords(order, _battle->Round());
    turn.IsSkillSelectTurn = choosing ? 1 : 0;
    turn.IsReconnect = reconnect ? 1 : 0;
    Send(turn);
}

// Play

template <>
void BattleSession::On(const C2S_SKILL_SELECT_COMPLETE& select) {
    if (_phase != Phase::Choosing) return;
    std::vector<UnitOrder> orders;
    for (const Shared<SkillSelectInfo>& info : select.SkillSelectList) {
        // A character left without an action this round is named with an empty key: it gives no order.
        if (!info->SkillKeyString.empty()) orders.push_back(OrderOf(*info));
    }
    if (!_battle->IsAuto()) {
        if (const std::optional<BattleRefusal> refusal = _battle->CheckOrders(orders)) {
            // The client is told which character's order failed and chooses again.
            const BattleUnit* unit = _battle->Find(refusal->aid);
            Send(S2C_SKILL_SELECT_FAIL{refusal->code, unit ? unit->pcId : 0});
            SendTurn(_battle->TurnOrder(), true, false);
            return;
        }
    }
    PlayRound(orders);
}

void BattleSession::PlayRound(const std::vector<UnitOrder>& orders) {
    _report = _battle->PlayRound(orders);
    _nextAction = 0;
    _phase = Phase::Playing;
    ShowNextAction();
}

void BattleSession::ShowNextAction() {
    if (_nextAction < _report.actions.size()) {
        ShowAction(_report.actions[_nextAction], _nextAction);
        ++_nextAction;
        return;
    }
    switch (_report.outcome) {
        case BattleOutcome::Fighting: EndRound(); return;
        case BattleOutcome::WaveCleared: EndWave(); return;
        case BattleOutcome::StageCleared: FinishStage(true); return;
        case BattleOutcome::Defeated: FinishStage(false); return;
        case BattleOutcome::SquadLost: OfferSquads(); return;
    }
}

void BattleSession::ShowAction(const UnitAction& action, size_t index) {
    SendTurn(action.turnBefore, false, false);
    // The results go between the turn, which drops any still pending, and the action that shows them.
    for (const ActionEntry& entry : action.entries) {
        for (const HitResult& hit : entry.hits) {
            Send(HpRecord(hit, ++_lastTrid));
            TellFavourLoss(hit);
        }
    }
    for (const BuffChange& change : action.buffsOn) SendBuff(change);
    if (!action.summons.empty()) {
        for (const SummonEntry& summon : action.summons) _toldSummons.insert(summon.aid);
        Send(SummonRecord(*_battle, action.summons));
        return;
    }
    // The bar keeps a unit's entry until its last action of the round; a delayed strike has an entry of its own,
    // which goes as it lands.
    const bool actsAgain =
        !IsStrike(action) &&
        std::any_of(_report.actions.begin() + static_cast<std::ptrdiff_t>(index) + 1, _report.actions.end(),
                    [&](const UnitAction& later) { return later.actor == action.actor && !IsStrike(later); });
    Send(AttackRecord(action, actsAgain));
}

template <>
void BattleSession::On(const C2S_SKILL_PLAY_TIME_ENDED&) {
    if (_phase != Phase::Playing) return;
    ShowNextAction();
}

void BattleSession::EndRound() {
    for (const HitResult& hit : _report.roundEndHits) {
        Send(HpRecord(hit, ++_lastTrid));
        TellFavourLoss(hit);
    }
    for (const BuffChange& change : _report.buffsTicked) {
        _toldBuffs[change.buff.id] = change;
        Send(S2C_UPDATE_BUFF{change.carrier, change.buff.id, change.buff.leftRounds});
    }
    S2C_REMOVE_BUFFLIST off;
    for (const BuffChange& change : _report.buffsOff) {
        _toldBuffs.erase(change.buff.id);
        off.RemoveBuffList.push_back(RemovalRecord(change));
    }
    if (!off.RemoveBuffList.empty()) Send(off);
    for (const uint64_t summon : _report.summonsGone) {
        _toldSummons.erase(summon);
        Send(S2C_REMOVE_SUMMON{summon});
    }
    _phase = Phase::RoundEnd;
    Send(RoundChangeRecord(*_battle));
    if (_roundWatch) _roundWatch(*_battle);
}

template <>
void BattleSession::On(const C2S_ROUND_CHANGE_ENDED&) {
    if (_phase != Phase::RoundEnd) return;
    _battle->StartRound();
    BeginChoosing(false);
}

void BattleSession::EndWave() {
    _phase = Phase::WaveEnd;
    // Summons belong to the wave they were made in, but the client keeps them until it is told.
    for (const BattleUnit& unit : _battle->Units()) {
        if (unit.kind != UnitKind::Summon) continue;
        _toldSummons.erase(unit.aid);
        Send(S2C_REMOVE_SUMMON{unit.aid});
    }
    const WaveSpoils spoils = _battle->ClaimWaveSpoils();
    SendLevelsGained(spoils);
    _waveEnd = WaveEndRecord(spoils, _battle->Wave() + 1);
    Send(*_waveEnd);
}

// A level brings the enchant points of that level, by the rule the world server gives them with.
void BattleSession::SendLevelsGained(const WaveSpoils& spoils) {
    for (const ExpGain& gain : spoils.gains) {
        if (gain.afterLevel <= gain.beforeLevel) continue;
        const auto unit = std::ranges::find_if(_battle->Units(), [&](const BattleUnit& member) {
            return member.kind == UnitKind::Character && member.pcId == gain.pcId;
        });
        const Shared<Table_PC> row = unit != _battle->Units().end() ? _tables.GetTablePC(unit->key) : nullptr;
        const std::optional<int> next =
            row ? Battle::NeedExp(_tables, row->StartGrade, gain.afterLevel) : std::optional<int>{};
        Send(S2C_PC_LEVEL{gain.pcId, gain.afterLevel, next.value_or(0),
                          UnitEnchant::BudgetForLevel(_tables, gain.afterLevel)});
    }
    for (const SkillGain& gain : spoils.skillGains) {
        if (gain.afterLevel <= gain.beforeLevel) continue;
        Send(S2C_SKILL_LEVELUP{gain.pcId, MakeShared<SkillInfo>(SkillInfo{gain.key, gain.afterLevel, gain.afterExp})});
    }
}

template <>
void BattleSession::On(const C2S_WAVE_CHANGE_ENDED&) {
    if (_phase != Phase::WaveEnd) return;
    _waveEnd.reset();
    _battle->BeginNextWave();
    SendWaveBuffs();
    _battle->StartRound();
    BeginChoosing(false);
}

template <>
void BattleSession::On(const C2S_SET_AUTO& setAuto) {
    if (!_battle) return;
    _battle->SetAuto(setAuto.AutoStratus != 0);
    Send(S2C_SET_AUTO{0, setAuto.AutoStratus});
    if (_battle->IsAuto() && _phase == Phase::Choosing) PlayRound({});
}

// The endless war: a fallen squad is followed by another of the sortie, chosen by the player, and the wave goes on
// from a new round. The offer leaves out the squad that fell, so that the client's screen cannot pick it again.

void BattleSession::OfferSquads() {
    _phase = Phase::SquadLost;
    Send(S2C_ETERNITY_STAGE_SQUAD_CHANGE{_battle->SquadsLeft()});
}

template <>
void BattleSession::On(const C2S_ETERNITY_STAGE_SQUAD_CHANGE& change) {
    if (!_battle) return;
    const std::optional<BattleRefusal> refusal = _phase == Phase::SquadLost
                                                     ? _battle->ReplaceFallenSquad(change.SquadIndex)
                                                     : BattleRefusal{BattleError::kNotNow, 0, "no squad has fallen"};
    if (!refusal) {
        _phase = Phase::SquadBrought;
        S2C_PCENTER_INFO entries;
        entries.PCEnterInfoList = CharacterEntries(*_battle);
        Send(entries);
    }
    Send(S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE{refusal ? refusal->code : 0, _battle->SquadNo(),
                                                  _battle->SquadChangesLeft()});
}

template <>
void BattleSession::On(const C2S_ETERNITY_STAGE_RESTART&) {
    if (_phase != Phase::SquadBrought) return;
    _battle->StartRound();
    BeginChoosing(false);
}

// Between waves

template <>
void BattleSession::On(const C2S_CHANGE_SQUAD& change) {
    if (!_battle) return;
    // The friend's squad is brought on by its own request.
    const std::optional<BattleRefusal> refusal = change.SquardIndex == kLentSquadNo
                                                     ? BattleRefusal{BattleError::kNoSquad, 0, "the friend's squad"}
                                                     : _battle->ChangeSquad(change.SquardIndex);
    if (!refusal) {
        S2C_PCENTER_INFO entries;
        entries.PCEnterInfoList = CharacterEntries(*_battle);
        Send(entries);
    }
    Send(S2C_CHANGE_SQUAD{refusal ? refusal->code : 0, _battle->SquadNo(), _battle->SquadChangesLeft()});
}

template <>
void BattleSession::On(const C2S_CHANGE_GRIDPOS& change) {
    if (!_battle) return;
    std::vector<std::pair<uint64_t, int>> moves;
    for (const Shared<GridPosInfo>& move : change.ChangeGridPosList) moves.emplace_back(move->Aid, move->GridPosIndex);
    const std::optional<BattleRefusal> refusal = _battle->MoveCharacters(moves);
    S2C_CHANGE_GRIDPOS reply{refusal ? refusal->code : 0, {}};
    reply.GridPosList = RoundChangeRecord(*_battle).GridPosList;
    Send(reply);
}

template <>
void BattleSession::On(const C2S_FAST_PCRESTORE& restore) {
    S2C_FAST_PCRESTORE reply;
    reply.pcInfo->PCId = restore.PCID;
    const std::optional<BattleRefusal> refusal =
        _battle ? _battle->CheckFieldRepair(restore.PCID) : BattleRefusal{BattleError::kNotNow, 0, "no battle"};
    const auto paid = refusal ? std::nullopt : _accounts.PayFieldRepair(_wid, _battle->FieldRepairCostOf(restore.PCID));
    if (!paid) {
        reply.nErrCode = refusal ? refusal->code : BattleError::kNotNow;
        return Send(reply);
    }
    reply.pcInfo->HP = _battle->MendCharacter(restore.PCID).hp;
    // The client keeps 16-bit totals of the resources.
    const auto total = [](uint32_t amount) { return static_cast<uint16_t>(std::min<uint32_t>(amount, UINT16_MAX)); };
    reply.Metal = total(paid->second.Metal);
    reply.Nutrient = total(paid->second.Nutrient);
    reply.Power = total(paid->second.Power);
    reply.ItemInfo = paid->first;
    Send(reply);
}

template <>
void BattleSession::On(const C2S_CHANGE_FRIENDSQUAD&) {
    if (!_battle) {
        Send(S2C_CHANGE_FRIENDSQUAD{BattleError::kNotNow, 0});
        return;
    }
    const std::optional<BattleRefusal> refusal = _battle->ChangeSquad(kLentSquadNo);
    if (!refusal) {
        S2C_PCENTER_INFO entries;
        entries.PCEnterInfoList = CharacterEntries(*_battle);
        Send(entries);
    }
    Send(S2C_CHANGE_FRIENDSQUAD{refusal ? refusal->code : 0, _battle->SquadChangesLeft()});
}

// The end

namespace {

// The monsters of the waves fought through, and those of the wave on the field that have fallen; summons aside.
uint32_t MonstersDowned(const Battle& battle) {
    uint32_t downed = 0;
    for (const BattleUnit& monster : battle.Roster()) downed += monster.waveStep < battle.Wave() ? 1 : 0;
    for (const BattleUnit& unit : battle.Units()) {
        downed += unit.kind == UnitKind::Monster && unit.waveStep == battle.Wave() && !unit.IsAlive() ? 1 : 0;
    }
    return downed;
}

}  // namespace

void BattleSession::TellFavourLoss(const HitResult& hit) {
    const BattleUnit* unit = hit.hp > 0 ? nullptr : _battle->Find(hit.aid);
    if (!unit || unit->kind != UnitKind::Character) return;
    const auto crew = _crewFavour.find(unit->pcId);
    if (crew == _crewFavour.end() || !_toldFalls.insert(unit->pcId).second) return;
    const uint32_t after = FavourAfter(crew->second, CrewFavour(_tables, unit->key, FAVOR_EVENT::DEATH));
    if (after == crew->second) return;
    Send(S2C_CURRENT_FAVORPOINT{hit.aid, after, static_cast<int32_t>(int64_t{after} - crew->second)});
}

void BattleSession::GrantOnce(bool cleared) {
    if (_granted) return;
    BattleGrant grant{_battle->StageKey(), cleared, cleared ? _battle->WaveCount() : _battle->Wave(), {}};
    if (cleared) {
        _spoils = _battle->ClaimStageSpoils();
        grant.spoils = _spoils;
        for (const BattleUnit& unit : _battle->Units()) {
            if (unit.kind == UnitKind::Character && unit.IsAlive() && _crewFavour.contains(unit.pcId))
                grant.standing.push_back(unit.pcId);
        }
    } else {
        grant.spoils.fallen = _battle->FallenCharacters();
    }
    grant.monstersDowned = MonstersDowned(*_battle);
    _granted = _accounts.Grant(_wid, grant);
}

void BattleSession::SendFallen() {
    for (const Shared<PCInfo>& pc : _granted->wrecked) Send(S2C_PCINFO{pc});
}

// The clear's favour shows at once over each one who gained it; the wrecks' losses were told as they fell.
void BattleSession::SendFavourGained() {
    for (const FavourMoved& moved : _granted->favour) {
        if (moved.change <= 0) continue;
        for (const BattleUnit& unit : _battle->Units()) {
            if (unit.kind == UnitKind::Character && unit.pcId == moved.pcId)
                Send(S2C_CURRENT_FAVORPOINT{unit.aid, moved.favour, moved.change});
        }
    }
}

void BattleSession::FinishStage(bool cleared) {
    _phase = Phase::Finished;
    if (cleared) {
        const WaveSpoils last = _battle->ClaimWaveSpoils();
        SendLevelsGained(last);
        Send(WaveEndRecord(last, kNoFurtherWave));
    }
    GrantOnce(cleared);
    // What was granted goes first; the clear itself only shows it.
    for (const Shared<PCInfo>& pc : _granted->newCharacters) Send(S2C_CREATEPC_SUCCESS{pc});
    for (const Shared<ItemInfo>& item : _granted->items) Send(S2C_ITEM_UPDATE{0, item});
    if (_granted->clear) {
        Send(S2C_STAGECLEAR_UPDATE{_granted->clear});
        Send(S2C_ACCOUNT_EXP{_granted->accountLevel, _granted->accountExp, static_cast<int32_t>(_spoils.accountExp)});
    }
    SendFallen();
    SendFavourGained();
    for (const Shared<QuestInfo>& quest : _granted->quests) Send(S2C_QUEST_UPDATE_NTF{quest});
    if (const std::optional<EndlessWarClimb>& climb = _granted->climb) {
        Send(S2C_ETERNITY_STAGE_CLEAR_INFO{climb->LastStageKey, climb->LastWave, climb->IsClear});
    }
    _stageEnd = StageEndRecord(*_battle, cleared, WithMilestones(_spoils, _granted->milestones));
    Send(*_stageEnd);
}

// Reconnection

void BattleSession::Resume() {
    Send(S2C_RECONNECT{0});
}

template <>
void BattleSession::On(const C2S_SYNC_START&) {
    if (!IsResumable()) return;
    // The summons go first, so that the field they stand on is whole when the rest is handed over. A wave's end has
    // taken them off already.
    const bool waveFought = _phase == Phase::Choosing || _phase == Phase::Playing || _phase == Phase::RoundEnd ||
                            _phase == Phase::SquadLost || _phase == Phase::SquadBrought;
    if (waveFought) SendStandingSummons();
    S2C_SYNC_ACTORINFO_NTF actors;
    actors.PCEnterInfoList = CharacterEntries(*_battle);
    actors.FriendPCInfoList = _lentSquad;
    actors.FriendWid = _lentSquad.empty() ? 0 : _friendWid;
    for (const BattleUnit* monster : _battle->UnitsOf(BattleSide::Monster)) {
        if (monster->IsAlive()) actors.MonsterEnterInfoList.push_back(MonsterEntry(*monster));
    }
    Send(actors);
    // Before its first round the client was told of no buff: the wave's come with that round.
    if (_phase >= Phase::Choosing) SendWornBuffs();
    if (_roundWatch) _roundWatch(*_battle);
    Send(S2C_SYNC_END_NTF{});
}

// Those that left while the client was away are taken off; every one standing is named with its HP, placed at once.
void BattleSession::SendStandingSummons() {
    std::set<uint64_t> standing;
    std::vector<SummonEntry> named;
    for (const BattleUnit& unit : _battle->Units()) {
        if (unit.kind != UnitKind::Summon || !unit.IsAlive()) continue;
        standing.insert(unit.aid);
        named.push_back(SummonEntry{.aid = unit.aid});
    }
    for (const uint64_t told : _toldSummons) {
        if (!standing.contains(told)) Send(S2C_REMOVE_SUMMON{told});
    }
    _toldSummons = std::move(standing);
    if (named.empty()) return;
    S2C_ENTER_SUMMONINFO summons = SummonRecord(*_battle, named);
    summons.IsSkip = 1;
    Send(summons);
}

// A buff already shown is named again only to give it its rounds; the client keeps one of each.
void BattleSession::SendWornBuffs() {
    std::map<uint64_t, BuffChange> worn;
    S2C_APPLY_BUFFLIST on;
    for (const BattleUnit& unit : _battle->Units()) {
        if (!unit.IsAlive()) continue;
        for (const UnitBuff& buff : unit.buffs) {
            const BuffChange change{unit.aid, buff};
            on.ApplyBuffList.push_back(MakeShared<ApplyBuffInfo>(BuffRecord(change)));
            worn[buff.id] = change;
        }
    }
    S2C_REMOVE_BUFFLIST off;
    for (const auto& [id, change] : _toldBuffs) {
        if (!worn.contains(id)) off.RemoveBuffList.push_back(RemovalRecord(change));
    }
    if (!off.RemoveBuffList.empty()) Send(off);
    if (!on.ApplyBuffList.empty()) Send(on);
    _toldBuffs = std::move(worn);
}

template <>
void BattleSession::On(const C2S_SYNC_COMPLETE&) {
    switch (_phase) {
        case Phase::Choosing:
            SendTurn(_battle->TurnOrder(), true, true);
            if (_battle->IsAuto()) PlayRound({});
            return;
        case Phase::Playing:
        case Phase::RoundEnd:
            // The rest of the round was decided already: it is not shown again, and the battle goes on from its end.
            _nextAction = _report.actions.size();
            if (_report.outcome != BattleOutcome::Fighting) {
                ShowNextAction();
                return;
            }
            _battle->StartRound();
            BeginChoosing(true);
            return;
        case Phase::WaveEnd: Send(*_waveEnd); return;
        case Phase::SquadLost: Send(S2C_ETERNITY_STAGE_SQUAD_CHANGE{_battle->SquadsLeft()}); return;
        case Phase::SquadBrought:
            _battle->StartRound();
            BeginChoosing(true);
            return;
        case Phase::Finished:
            // A client that came back may have missed what the clear did to the crew's favour.
            SendFavourGained();
            Send(*_stageEnd);
            return;
        default: return;
    }
}

// After every handler, so that each request reaches its own.
#define CORVANE_BATTLE_CASE(number, Packet) \
    case C2S::Packet: On(*ParsePacket<Packet>(body)); return;

void BattleSession::Dispatch(uint16_t id, std::string_view body) {
    switch (static_cast<C2S>(id)) { CORVANE_BATTLE_REQUESTS(CORVANE_BATTLE_CASE) }
    Close("an unknown request");
}

#undef CORVANE_BATTLE_CASE

}  // namespace corvane
