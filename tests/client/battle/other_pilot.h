// Another pilot, who plays past the client under test: he signs in and sends his requests straight to the server.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/webapi/model/request_builder.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/http.h"

namespace corvane {

class OtherPilot {
public:
    OtherPilot(int port, std::string_view nickName) : _url(fmt::format("http://127.0.0.1:{}", port)) {
        const std::string device = "other-" + std::string(nickName);
        EXPECT_EQ(Exchange(MakeRequest<C2W_CHECK_VERSION>(397, 1, device, "")).ErrorCode, 0);
        const auto login = Exchange(MakeRequest<C2W_LOGIN>(device, "", "", "KR", 1, 2, "KR", "Desk", device, ""));
        EXPECT_EQ(login.ErrorCode, 0);
        // The EXPECT above only records a failure, so without this return the next line would read
        // a missing Result. The pilot then keeps an empty token and Wid 0.
        if (!login.Result) return;
        _token = login.Result->AccessToken;
        _wid = login.Result->WID;
        // Token and id have to be stored first, since Send puts both in front of the values.
        EXPECT_EQ(Send<C2W_CHANGE_NICKNAME>(std::string(nickName)).ErrorCode, 0);
    }

    uint64_t Wid() const { return _wid; }

    // Sends a request as the signed-in pilot: callers pass just the values that follow the token
    // and the id.
    template <class Request, class... Values>
    ResultOf<Request> Send(Values&&... values) {
        return Exchange(MakeRequest<Request>(_token, _wid, std::forward<Values>(values)...));
    }

private:
    template <class Request>
    ResultOf<Request> Exchange(Request request) {
        request.Sequence = _sequence;
        HttpExchange exchange({.method = HttpMethod::Post,
                               .url = _url + std::string(RequestPath(RequestTraits<Request>::kId)),
                               .body = WriteRequest(request)});
        const HttpResponse& response = exchange.Wait();
        EXPECT_TRUE(response.Ok()) << response.error;
        auto reply = ReadReply<Request>(response.body);
        // Taken from every reply, a refusal included, because the next request carries it; the
        // first goes out with 0. Requests must therefore follow one another.
        _sequence = reply.Sequence;
        return reply;
    }

    std::string _url;
    std::string _token;
    uint64_t _wid = 0;
    int32_t _sequence = 0;
};

}  // namespace corvane
