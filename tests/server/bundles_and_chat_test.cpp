// The bundle files, the chat login and its notices, and the battle port held closed.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/zip_archive.h"
#include "server/bundle_files.h"
#include "server/http_library.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

using namespace std::chrono_literals;

// Exercises a running server over real HTTP exchanges and chat sockets. The bundle tests write
// files under the harness's bundle folder and ask for them by URL; Fetch runs one exchange and
// blocks until its response is there. Tests that need other options stop the harness, change them
// and start it again, so that the new server begins with them. The listen queue test uses a bare
// httplib server instead, and the chat test signs a player in over the game connection before that
// account may log in to chat.
HttpResponse Fetch(const ServerHarness& harness, HttpMethod method, std::string_view path) {
    HttpExchange exchange({.method = method, .url = harness.Url(path)});
    return exchange.Wait();
}

TEST(Bundles, AFileIsServedWithItsLengthAndNothingOutsideTheFolder) {
    ServerHarness harness;
    WriteFile(harness.options.bundleFolder / "Desktop" / "Desktop", "manifest");
    WriteFile(harness.options.bundleFolder / "Desktop" / "mainui", "interface bytes");
    WriteFile(harness.folder / "secret.txt", "not for clients");
    // The link's own path lies inside the bundle folder while its target lies outside, so a check
    // of the path's text alone would let it through.
    std::filesystem::create_symlink(harness.folder / "secret.txt", harness.options.bundleFolder / "Desktop" / "link");

    // The version segment 1.0 exists only in the URL: the file lies at Desktop/mainui directly
    // under the bundle folder.
    const HttpResponse got = Fetch(harness, HttpMethod::Get, "/bundles/1.0/Desktop/mainui");
    EXPECT_TRUE(got.Ok()) << got.error;
    EXPECT_EQ(got.body, "interface bytes");
    const HttpResponse head = Fetch(harness, HttpMethod::Head, "/bundles/1.0/Desktop/Desktop");
    EXPECT_TRUE(head.Ok()) << head.error;
    // A HEAD response carries no body, so the size has to come from its length header: "manifest"
    // is 8 bytes.
    EXPECT_EQ(head.contentLength, 8u);
    for (const char* path :
         {"/bundles/1.0/Desktop/missing", "/bundles/1.0/../secret.txt", "/bundles/1.0/Desktop/../../secret.txt",
          "/bundles/1.0/%2e%2e/%2e%2e/secret.txt", "/bundles/1.0/Desktop/link", "/bundles/1.0/Desktop",
          "/bundles//Desktop/mainui", "/bundles/1.0/Desktop\\..\\..\\secret.txt"}) {
        // The paths cover a missing file, plain, percent-encoded and backslashed climbs, the link,
        // a folder and an empty version; all get the same 404.
        const HttpResponse refused = Fetch(harness, HttpMethod::Get, path);
        EXPECT_EQ(refused.status, 404) << path;
        EXPECT_EQ(refused.body.find("not for clients"), std::string::npos) << path;
    }
    // The lookup is called directly with an absolute path, because joining a folder with an
    // absolute path in std::filesystem discards the folder.
    EXPECT_FALSE(FindBundleFile(harness.options.bundleFolder, std::string(harness.folder / "secret.txt")));
}

// The bundle pass asks for the size of every bundle at once and keeps its exchanges until it is over: their
// connections must not hold the server's workers while they wait for more.
TEST(Bundles, ABurstOfSizeRequestsIsAnsweredWithoutWaitingOnIdleConnections) {
    ServerHarness harness;
    WriteFile(harness.options.bundleFolder / "Desktop" / "mainui", "interface bytes");
    const auto start = std::chrono::steady_clock::now();
    // Keeps each exchange alive until the test ends; letting them go inside the loop would no
    // longer leave connections idle beside the later requests.
    std::vector<std::unique_ptr<HttpExchange>> held;
    for (int request = 0; request < 64; ++request) {
        held.push_back(std::make_unique<HttpExchange>(
            HttpRequest{.method = HttpMethod::Head, .url = harness.Url("/bundles/1.0/Desktop/mainui")}));
        ASSERT_TRUE(held.back()->Wait().Ok()) << request;
    }
    // Requests run one after another, so any wait adds up: a tenth of a second for each of the 64
    // would already take 6.4 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

// While the accept thread is held up, the kernel keeps each new handshake in the listen queue; beyond it, handshakes
// are dropped and wait out their retries. Nothing accepts here, so every connection that completes sits in the queue.
TEST(Bundles, ABurstOfConnectionsWaitsInTheListenQueueWhileNothingAcceptsThem) {
    httplib::Server server;
    const int port = BindWithLongQueue(server, "127.0.0.1");
    ASSERT_GT(port, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    constexpr int kBurst = 64;
    std::vector<pollfd> connections;
    for (int i = 0; i < kBurst; ++i) {
        // Non-blocking sockets let connect return at once, so all 64 handshakes are under way
        // together.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(socket, 0);
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        connections.push_back({.fd = socket, .events = POLLOUT});
    }
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    int connected = 0;
    while (connected < kBurst && std::chrono::steady_clock::now() < deadline) {
        ::poll(connections.data(), connections.size(), 100);
        // Counted afresh from all sockets in each round, not added up, since poll rewrites every
        // revents.
        connected = static_cast<int>(std::ranges::count_if(connections, [](const pollfd& c) {
            int error = -1;
            socklen_t size = sizeof error;
            // A socket also turns writable when its connect fails, so only SO_ERROR being 0 shows
            // a completed handshake.
            return (c.revents & POLLOUT) && ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }));
    }
    for (const pollfd& connection : connections) ::close(connection.fd);
    EXPECT_EQ(connected, kBurst);
}

TEST(Bundles, TheServerTakesTheGameTablesFromTheTextBundle) {
    ServerHarness harness;
    harness.Stop();
    // Both the tables file and the option naming it go, which leaves the text bundle as the source
    // of the tables.
    std::filesystem::remove(harness.options.tablesFile);
    harness.options.tablesFile.clear();
    WriteFile(harness.options.bundleFolder / "Desktop" / "textassets",
              WriteZipArchive({{"data.bin", MakeFixtureStore(4)->Encode()}}));
    harness.Start();
    Player player(harness, "reader");
    player.LogIn();
    // The fixture store was made with 4, and the list of 4 shows that the tables came out of the
    // archive's data.bin.
    EXPECT_EQ(player.Send<C2W_PC2S_LIST>(1, 0, 20).Result.size(), 4u);
}

TEST(Chat, ASignedInAccountLogsInAndHearsTheNotices) {
    ServerHarness harness;
    harness.Stop();
    // The first field decides the packet: false here arrives as a system notice, while true in the
    // broadcast below arrives as an instant notice.
    harness.options.greeting = {{false, 0, "Relay", "Maintenance at dawn"}};
    harness.Start();
    Player player(harness, "chatter");
    player.LogIn();

    const TcpSocket socket = TcpSocket::Connect("127.0.0.1", harness.server->ChatPort(), 2000ms);
    SendAll(socket, AssemblePacket(C2CH_LOGIN{player.Wid(), 0, 0}));
    // The login's answer must come before the greeting, so the two frames are checked by position.
    auto frames = ReadFrames(socket, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].first, static_cast<uint16_t>(CH2C::CH2C_LOGIN));
    EXPECT_EQ(ParsePacket<CH2C_LOGIN>(frames[0].second)->nErrCode, 0);
    EXPECT_EQ(frames[1].first, static_cast<uint16_t>(CH2C::CH2C_SYSTEM_NOTICE));
    EXPECT_EQ(ParsePacket<CH2C_SYSTEM_NOTICE>(frames[1].second)->NoticeMsg, "Maintenance at dawn");

    harness.server->Chat().Broadcast({true, 1, "Relay", "Double rations today"});
    frames = ReadFrames(socket, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].first, static_cast<uint16_t>(CH2C::CH2C_INSTANT_NOTICE));
    EXPECT_EQ(ParsePacket<CH2C_INSTANT_NOTICE>(frames[0].second)->NoticeType, 1);

    const TcpSocket garbled = TcpSocket::Connect("127.0.0.1", harness.server->ChatPort(), 2000ms);
    // The frame has a valid login id and only its body is unreadable, so it gets as far as the
    // parsing of the login.
    SendAll(garbled, AssembleFrame(static_cast<uint16_t>(C2CH::C2CH_LOGIN), "not a login"));
    EXPECT_TRUE(ReadFrames(garbled, 1).empty()) << "an unreadable login is dropped";

    const TcpSocket stranger = TcpSocket::Connect("127.0.0.1", harness.server->ChatPort(), 2000ms);
    SendAll(stranger, AssemblePacket(C2CH_LOGIN{player.Wid() + 7, 0, 0}));
    // Asks for two frames although one is expected; asking for one would hide a notice sent after
    // the refusal.
    frames = ReadFrames(stranger, 2);
    ASSERT_GE(frames.size(), 1u);
    EXPECT_EQ(ParsePacket<CH2C_LOGIN>(frames[0].second)->nErrCode, 1);
    EXPECT_EQ(frames.size(), 1u) << "no notices for an account that has not signed in";
}

}  // namespace
}  // namespace corvane::test
