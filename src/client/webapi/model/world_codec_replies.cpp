/*
 * Defines the reply half of the codec templates and explicitly instantiates it for each row of the
 * request table, so that code seeing only the declarations links against these copies.
 */
#include "client/webapi/model/absent_entries.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/json.h"

namespace corvane {

template <class Request>
ResultOf<Request> ReadReply(std::string_view json) {
    auto record = FromJson<ResultOf<Request>>(json);
    world_detail::DropAbsentEntries(record);
    return record;
}

template <class Request>
std::string WriteReply(const ResultOf<Request>& reply) {
    return ToJson(reply);
}

#define INSTANTIATE(number, Request, path, Wrapper, Result) \
    template Result ReadReply<Request>(std::string_view);   \
    template std::string WriteReply<Request>(const Result&);
// A new row in the table gets its two reply codecs from this expansion.
WORLD_SERVER_REQUESTS(INSTANTIATE)
#undef INSTANTIATE

}  // namespace corvane
