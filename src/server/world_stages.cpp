// The world map's requests: the server's clock and weekday for daily training, and the endless war's progress.
#include "client/tables/model/mode_rows.h"
#include "server/world_handlers.h"

namespace corvane {

ResultOf<C2W_SERVER_TIME> Answer(Turn& turn, const C2W_SERVER_TIME&) {
    ServerTimeResult reply;
    reply.ServerTime = turn.Seconds();
    reply.Weekday = static_cast<uint8_t>(turn.now.DayOfWeek());
    return reply;
}

// The period of the server's month; progress is not kept between battles yet, so every period starts at the foot.
ResultOf<C2W_ETERNITY_STAGE_CLEAR_INFO> Answer(Turn& turn, const C2W_ETERNITY_STAGE_CLEAR_INFO&) {
    EternityStageClearInfoResult reply;
    const Shared<Table_EWRewardDay> period = turn.tables.GetTableEWRewardDayCurrent(turn.now);
    reply.EternityStageDivisionKey = period ? period->Key : std::string();
    reply.IsClose = period ? 0 : 1;
    reply.UpdateTime = turn.Seconds();
    return reply;
}

}  // namespace corvane
