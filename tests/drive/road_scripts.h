// Pieces of the road from the title that the tests on the whole client play again and again.
#pragma once

#include <string_view>

namespace corvane::drive {

// From the logo to the sign-in choice, as a guest, and on to the download.
inline constexpr std::string_view kToGuest = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
wait "Download" 20
tap "Download"
)";

// From the accepted download to the lobby.
inline constexpr std::string_view kToLobby = R"(
wait Panel_Terms(Clone) 30
tap toggleLeft
tap toggleRight
tap "Start flying"
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
)";

// A pilot who has been aboard before: one touch signs in as the same guest.
inline constexpr std::string_view kSignInAgain = R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
)";

}  // namespace corvane::drive
