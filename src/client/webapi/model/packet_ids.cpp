#include "client/webapi/model/packet_ids.h"

#include <algorithm>

#include "platform/base/error.h"

namespace corvane {
namespace {

struct Route {
    C2W id;
    std::string_view name;
    std::string_view path;
};

#define ROUTE(number, Request, path, Wrapper, Result) {C2W::Request, #Request, path},
constexpr Route kRoutes[] = {WORLD_SERVER_REQUESTS(ROUTE)};
#undef ROUTE

const Route& RouteOf(C2W request) {
    const Route* route = std::ranges::find(kRoutes, request, &Route::id);
    Require(route != std::end(kRoutes), "No world-server request has the number {}", static_cast<int>(request));
    return *route;
}

}  // namespace

std::string_view RequestPath(C2W request) {
    return RouteOf(request).path;
}

std::string_view RequestName(C2W request) {
    return RouteOf(request).name;
}

std::optional<C2W> FindRequest(std::string_view path) {
    const Route* route = std::ranges::find(kRoutes, path, &Route::path);
    if (route == std::end(kRoutes)) return std::nullopt;
    return route->id;
}

}  // namespace corvane
