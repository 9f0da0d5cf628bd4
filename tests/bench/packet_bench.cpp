// What the battle connection's thread spends on the largest packet of a battle: cutting the frame out of the stream
// and reading the stage's whole cast from it.
#include <benchmark/benchmark.h>

#include "client/net/model/battle_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"

namespace corvane {
namespace {

// A stage-resource packet that fills its frame: a full squad roster and every wave's monsters.
std::string FullStageResourceFrame() {
    S2C_LOAD_STAGE_RESOURCE stage{.StageKeyString = "Ch04Stage07"};
    // The ids start at 5,000,000,000, which is past 32 bits, so they need the full width of a
    // 64-bit field.
    for (uint64_t i = 0; i < 20; ++i) {
        stage.PCEnterInfoList.push_back(
            MakeShared<PCEnterInfo>(PCEnterInfo{.Aid = 1000 + i,
                                                .PCID = 5'000'000'000 + i,
                                                .Index = fmt::format("Scout_{:02}", i),
                                                .Grade = 4,
                                                .Level = 60,
                                                .MaxHP = 12'000,
                                                .MaxAP = 6,
                                                .HP = 11'500,
                                                .GridPosIndex = static_cast<uint16_t>(i % 9)}));
    }
    // The squad alone has to fit: this call is outside the try block, so its error would leave the
    // function. It is also the answer if not even one monster fits.
    std::string frame = AssemblePacket(stage);
    // Has no bound of its own: it adds one monster at a time until AssemblePacket throws
    // CheckedError for a packet it will not take. The indices repeat after 40 monsters, groups
    // hold nine and waves sixty, so i = 130 would be Drone_10 in Group_14, at grid position 4 of
    // wave step 2.
    for (uint64_t i = 0;; ++i) {
        stage.MonsterEnterInfoList.push_back(
            MakeShared<MonsterEnterInfo>(MonsterEnterInfo{.Aid = 2000 + i,
                                                          .Index = fmt::format("Drone_{:02}", i % 40),
                                                          .Grade = 3,
                                                          .Level = 55,
                                                          .MaxHP = 9000,
                                                          .MaxAP = 5,
                                                          .HP = 9000,
                                                          .AP = 2,
                                                          .GridPosIndex = static_cast<uint16_t>(i % 9),
                                                          .TeamId = 1,
                                                          .MobGroupKeyString = fmt::format("Group_{:02}", i / 9),
                                                          .WaveStep = static_cast<uint8_t>(i / 60)}));
        // Assembled apart from frame, so that a failure leaves the last packet that succeeded to
        // be returned.
        std::string bigger;
        try {
            bigger = AssemblePacket(stage);
        } catch (const CheckedError&) {
            return frame;
        }
        frame = std::move(bigger);
    }
}

void DecodeBattlePacket(benchmark::State& state) {
    const std::string frame = FullStageResourceFrame();
    ReceiveBuffer buffer;
    for (auto _ : state) {
        // Stands in for a socket read: the bytes are written into the free space first and Filled
        // then declares how many arrived. std::copy checks no bounds, so the space must hold the
        // whole frame. This copy is part of the measured time.
        const std::span<char> space = buffer.Space();
        std::copy(frame.begin(), frame.end(), space.begin());
        buffer.Filled(frame.size());
        // One whole frame was filled in just before, which is what the dereference below relies
        // on.
        const std::optional<Frame> cut = buffer.NextFrame();
        benchmark::DoNotOptimize(ParsePacket(static_cast<S2C>(cut->pktId), cut->body));
    }
    // The rate counts the entire frame, not just the body that is parsed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(DecodeBattlePacket);

}  // namespace
}  // namespace corvane
