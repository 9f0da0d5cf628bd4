// One player's conversation with the battle server, from the version check to the logout: it reads the client's
// packets, steps the battle, and writes the packets that tell of it, paced by the client's acknowledgements. It
// knows no socket: the battle service hands it the frames that arrive and sends what it writes, and keeps it when
// the link drops in mid-battle so that a reconnecting client can take it up again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "client/net/model/battle_packets.h"
#include "platform/base/random.h"
#include "server/battle/battle.h"
#include "server/battle/battle_accounts.h"
#include "server/battle/battle_keys.h"

namespace corvane {

class BattleSession {
public:
    static constexpr int32_t kPacketVersion = 1;
    static constexpr int32_t kDataVersion = 1;

    enum class Phase : uint8_t {
        Version,       // waits for the packet version
        Login,         // for the one-time key
        Entry,         // for the stage
        Loading,       // for the end of the client's loading
        Ready,         // for the request of the first turn of a wave
        Choosing,      // for the round's orders
        Playing,       // for the acknowledgement of an action shown
        RoundEnd,      // for the acknowledgement of the round's end
        WaveEnd,       // for the end of the wave's screens
        SquadLost,     // in the endless war, for the squad that takes up the wave
        SquadBrought,  // for the restart of the wave with the squad brought on
        Finished,      // for the logout, after the stage's end
        Closed,
    };

    // Told of the battle as it stands at each round's end, just as the round change goes out, and whenever a
    // resynchronisation hands the whole field over to a client that came back.
    using RoundWatch = std::function<void(const Battle&)>;

    // A battle draws its seed from `seeds` as its stage is entered, so that the links that came and went before it (a
    // connect given up on, the fresh link of a reconnection) leave it as it would have been without them.
    BattleSession(const GameTables& tables, BattleAccounts& accounts, BattleKeys& keys, Random& seeds,
                  RoundWatch roundWatch = nullptr)
        : _tables(tables), _accounts(accounts), _keys(keys), _seeds(seeds), _roundWatch(std::move(roundWatch)) {}

    // Reads one frame of the client's. An unreadable one, or one that makes no sense now, closes the session.
    void Receive(uint16_t id, std::string_view body);
    // The frames written so far, which the caller takes.
    std::string TakeOutgoing() { return std::exchange(_outgoing, {}); }

    Phase CurrentPhase() const { return _phase; }
    uint64_t Wid() const { return _wid; }
    bool IsClosed() const { return _phase == Phase::Closed; }
    // A battle has been entered (and paid for), is under way or awaits its logout: a dropped link may come back to
    // it, also while the client is still loading, which a story before the fight can make last minutes.
    bool IsResumable() const { return _battle.has_value() && _phase >= Phase::Loading && _phase <= Phase::Finished; }

    // A new link has come back to this session with a reconnection request.
    void Resume();

private:
    template <class Packet>
    void Send(const Packet& packet);
    template <class Packet>
    void On(const Packet& packet);
    void Dispatch(uint16_t id, std::string_view body);
    void Close(std::string_view why);

    // Sortie
    void EnterStage(const C2S_ENTER_STAGE& entry);
    Records<PCInfo> LendFriendSquad(const std::string& stageKey, std::vector<SortieSquad>& squads) const;
    void BeginChoosing(bool reconnect);
    void SendWaveBuffs();

    // Play
    void PlayRound(const std::vector<UnitOrder>& orders);
    void ShowNextAction();
    void ShowAction(const UnitAction& action, size_t index);
    void EndRound();
    void EndWave();
    // Tells the client of each level and skill level that a wave's experience raised, as it happens.
    void SendLevelsGained(const WaveSpoils& spoils);
    void OfferSquads();
    void FinishStage(bool cleared);
    void SendTurn(const std::vector<TurnEntry>& order, bool choosing, bool reconnect);
    void SendBuff(const BuffChange& change);
    // The buffs as they are worn now: the client takes those it was not shown, with their rounds, and drops those
    // that came off while it was away.
    void SendWornBuffs();
    void SendStandingSummons();
    void SendFallen();
    // A crew member struck down loses his wreck's favour there and then, so that the client shows it as he falls;
    // the account takes the same loss with the battle's end.
    void TellFavourLoss(const HitResult& hit);
    void SendFavourGained();
    void GrantOnce(bool cleared);

    const GameTables& _tables;
    BattleAccounts& _accounts;
    BattleKeys& _keys;
    Random& _seeds;
    RoundWatch _roundWatch;
    std::string _outgoing;
    Phase _phase = Phase::Version;
    uint64_t _wid = 0;
    uint64_t _friendWid = 0;
    int32_t _friendSquadIndex = 0;
    Records<PCInfo> _lentSquad;  // the friend's characters that joined the sortie
    std::optional<Battle> _battle;
    bool _entered = false;  // the entry's success has been told
    RoundReport _report;
    size_t _nextAction = 0;
    uint64_t _lastTrid = 0;
    int32_t _globalTurn = 0;
    std::map<uint64_t, BuffChange> _toldBuffs;
    std::set<uint64_t>
        _toldSummons;  // the summons that the client was shown  // by buff id: those that the client was told are worn
    std::optional<S2C_CHANGE_WAVE_BEGIN> _waveEnd;
    std::optional<S2C_STAGE_CLEAR> _stageEnd;
    std::optional<GrantedBattle> _granted;
    StageSpoils _spoils;
    std::map<uint64_t, uint32_t> _crewFavour;  // by character id: the own crew's favour at the sortie
    std::set<uint64_t> _toldFalls;             // the crew whose wreck's favour the client was told
};

}  // namespace corvane
