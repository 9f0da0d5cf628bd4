// Puts the tutorial's characters where the squad lesson expects them before the formation opens: the guest leaves
// any squad, then the leader takes cell 4 and the wingmate cell 5 of the first squad. The title runs it when a
// tutorial resumes in the lesson, and the end of the first battle's story runs it on the way there; either way the
// formation opens once both placements have gone through, or when a refusal has come back too often, or when a
// character is missing, so that the pilot is never left waiting.
//
//     TutorialSquadPreparation::Begin();
#pragma once

#include <cstdint>

#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/component.h"

namespace corvane {

class TutorialSquadPreparation : public Component {
public:
    static constexpr std::string_view kFormationScene = "Scene_Formation2";
    static constexpr uint32_t kTutorialSquad = 1;
    static constexpr uint8_t kLeaderSlot = 4;
    static constexpr uint8_t kWingmateSlot = 5;
    // A refused removal or placement is tried again this often before the formation opens anyway.
    static constexpr int kPlacementTries = 3;

    // Starts a preparation that outlives the scene it was started from; one already under way goes on alone.
    static void Begin();

    void OnCreate() override;
    void OnDestroy() override;

    // The guest leaves its squad, or the placements start at once when it stands in none.
    void TutorialSquadSetting();
    // Places every leader (at count 0) or every wingmate (at count 1).
    void TutorialSetSquadSetting();
    void HandlePacketUnSetPcToSquad(W2C_UNSET_PC_TO_SQUAD& reply);
    void HandlePacketSetPcToSquad(W2C_SET_PC_TO_SQUAD& reply);

    int32_t SetSquadCount() const { return _setSquadCount; }

private:
    // Opens the formation and ends the preparation.
    void OpenFormation();

    int32_t _setSquadCount = 0;
    int32_t _failures = 0;
    bool _done = false;
};

}  // namespace corvane
