// Frame cutting at every split of the stream, and a seeded loop of damaged frames that must never crash, never set
// aside memory that the bytes cannot justify, and never read as a whole record when cut short.
#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "allocation_watch.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"

namespace corvane {
namespace {

std::vector<std::string> Cut(ReceiveBuffer& buffer, std::string_view bytes) {
    std::vector<std::string> frames;
    while (!bytes.empty()) {
        const std::span<char> space = buffer.Space();
        const size_t count = std::min(space.size(), bytes.size());
        std::copy_n(bytes.data(), count, space.data());
        buffer.Filled(count);
        bytes.remove_prefix(count);
        while (const std::optional<Frame> frame = buffer.NextFrame()) {
            frames.push_back(fmt::format("{}:{}", frame->pktId, frame->body));
        }
    }
    return frames;
}

std::string SampleStream() {
    return AssemblePacket(CH2C_FRIEND_CHAT_MSG_NTF{.EnterChatRoomIdx = 1, .Wid = 2, .Msg = "hello"}) +
           AssemblePacket(CH2C_PONG{}) + AssemblePacket(CH2C_SYSTEM_NOTICE{.NoticeType = 1, .Title = "t"});
}

TEST(Framing, FramesSplitAtAnyByteOrGluedComeOutWhole) {
    const std::string stream = SampleStream();
    ReceiveBuffer whole;
    const std::vector<std::string> expected = Cut(whole, stream);
    ASSERT_EQ(expected.size(), 3u);
    for (size_t split = 1; split < stream.size(); ++split) {
        ReceiveBuffer buffer;
        std::vector<std::string> frames = Cut(buffer, stream.substr(0, split));
        const std::vector<std::string> rest = Cut(buffer, stream.substr(split));
        frames.insert(frames.end(), rest.begin(), rest.end());
        EXPECT_EQ(frames, expected) << "split at " << split;
    }
}

TEST(Framing, LengthsOutsideEightToSixteenKilobytesStopTheStream) {
    for (const int32_t length : {7, 0, -1, 16'385}) {
        ReceiveBuffer buffer;
        std::string header(8, '\0');
        std::memcpy(header.data(), &length, 4);
        EXPECT_THROW(Cut(buffer, header), FrameLengthError) << length;
    }
    // Three bytes of a length are not yet a frame, nor an error.
    ReceiveBuffer buffer;
    EXPECT_THAT(Cut(buffer, std::string("\x07\x00\x00", 3)), testing::IsEmpty());
    // The largest frame fits beside the start of the next one.
    const std::string largest = AssembleFrame(9, std::string(HEADER::MAX_PACKET_SIZE - HEADER::SIZE, 'x'));
    ReceiveBuffer fresh;
    const std::vector<std::string> frames = Cut(fresh, largest + largest);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].size(), std::string("9:").size() + HEADER::MAX_PACKET_SIZE - HEADER::SIZE);
}

// A server record's body and the reader of its connection.
struct Sample {
    std::string name;
    std::string body;
    std::function<std::shared_ptr<void>(std::string_view)> parse;
};

template <class Packet>
Sample SampleOf(const Packet& packet) {
    constexpr auto id = Packet::kId;
    return {ReadableTypeName(typeid(Packet).name()), AssemblePacket(packet).substr(HEADER::SIZE),
            [](std::string_view body) { return ParsePacket(id, body); }};
}

// Every record that a server can send, each in a shape with nested content where it has any.
std::vector<Sample> ServerSamples() {
    S2C_LOAD_STAGE_RESOURCE stage{.StageKeyString = "Ch01Stage01"};
    stage.PCEnterInfoList.push_back(MakeShared<PCEnterInfo>(PCEnterInfo{.Index = "Scout"}));
    stage.MonsterEnterInfoList.push_back(MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.Index = "Drone"}));
    S2C_STAGE_CLEAR clear{.StageKeyString = "Ch01Stage01"};
    clear.StageClearRewardInfo->ItemRewardList.push_back(MakeShared<ItemInfo>());
    clear.MissionInfoList.push_back(MakeShared<MissionInfo>());
    S2C_ATTACK_TARGET attack;
    auto action = MakeShared<AttackTargetInfo>(AttackTargetInfo{.TargetAidList = {1, 2}});
    action->SsInfoList.push_back(MakeShared<SpecialSkillInfo>());
    attack.AttackTargetList.push_back(action);
    S2C_APPLY_BUFF buff;
    buff.TransformPCInfo->HaveSkillList.push_back(MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "Volley"}));

    return {
        SampleOf(stage),
        SampleOf(clear),
        SampleOf(attack),
        SampleOf(buff),
        SampleOf(S2C_PCINFO{}),
        SampleOf(S2C_HP{.Trid = 1}),
        SampleOf(S2C_ENTER_SUMMONINFO{.SkillKeyString = "Deploy"}),
        SampleOf(CH2C_LOGIN{.nErrCode = -1, .IsAfterCreateRoom = 1, .FriendWid = 7}),
        SampleOf(CH2C_FRIEND_CHAT_MSG_NTF{.EnterChatRoomIdx = 1, .Wid = 2, .Msg = "see you at the gate"}),
        SampleOf(CH2C_SYSTEM_NOTICE{.NoticeType = 1, .Title = "Maintenance", .NoticeMsg = "back soon"}),
    };
}

TEST(DamagedFrames, AreRefusedOrReadAsAWholeRecordWithinTheirMeans) {
    std::mt19937 random(20261228);
    for (const auto& [name, body, parse] : ServerSamples()) {
        SCOPED_TRACE(name);
        ASSERT_NE(parse(body), nullptr);
        // A body cut short never reads as a record.
        for (size_t length = 0; length < body.size(); ++length) {
            EXPECT_THROW(parse(body.substr(0, length)), CheckedError) << length;
        }
        for (int round = 0; round < 2000; ++round) {
            std::string damaged = body;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
            if (random() % 3 == 0) damaged.resize(random() % (damaged.size() + 1));
            const Allocations used = WatchAllocations([&] {
                try {
                    parse(damaged);
                } catch (const CheckedError&) {
                }
            });
            // Nothing may be sized by a count alone: a list of n items costs n of its smallest wire size.
            EXPECT_LE(used.largest, 64 * HEADER::MAX_PACKET_SIZE);
        }
    }
}

}  // namespace
}  // namespace corvane
