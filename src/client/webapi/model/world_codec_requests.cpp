/*
 * Defines the request half of the codec templates, the counterpart of the reply codecs: one JSON
 * reader and one writer, explicitly instantiated for each request in the table.
 */
#include "client/webapi/model/absent_entries.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/json.h"

namespace corvane {

template <class Request>
Request ReadRequest(std::string_view json) {
    auto record = FromJson<Request>(json);
    world_detail::DropAbsentEntries(record);
    return record;
}

template <class Request>
std::string WriteRequest(const Request& request) {
    return ToJson(request);
}

#define INSTANTIATE(number, Request, path, Wrapper, Result)  \
    template Request ReadRequest<Request>(std::string_view); \
    template std::string WriteRequest<Request>(const Request&);
// Without this expansion, callers that see only the declarations would fail to link.
WORLD_SERVER_REQUESTS(INSTANTIATE)
#undef INSTANTIATE

}  // namespace corvane
