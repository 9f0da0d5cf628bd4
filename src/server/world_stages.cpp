// The world map's requests: the server's clock and weekday for daily training, and the endless war's progress.
#include "server/sortie_stages.h"
#include "server/world_handlers.h"

namespace corvane {

ResultOf<C2W_SERVER_TIME> Answer(Turn& turn, const C2W_SERVER_TIME&) {
    ServerTimeResult reply;
    reply.ServerTime = turn.Seconds();
    reply.Weekday = static_cast<uint8_t>(turn.now.DayOfWeek());
    return reply;
}

// The period of the server's clock and the account's climb in it; a climb of a period that is over is paid first.
ResultOf<C2W_ETERNITY_STAGE_CLEAR_INFO> Answer(Turn& turn, const C2W_ETERNITY_STAGE_CLEAR_INFO&) {
    SettleEndedPeriod(turn);
    return EndlessWarStanding(turn.account.EndlessWar, turn.tables, turn.now);
}

}  // namespace corvane
