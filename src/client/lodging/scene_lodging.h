// The lodging: a cut-away of the crew deck, one hall per squad where the members of the first two squads walk about,
// the captain's cabin whose occupant the player picks, and rooms that open the archives, the warehouse and the
// stories. The scene places the crew once as it starts, makes the lodging panel and plays the lobby's music; back
// from a story it opened, it shows the deck as the player left it.
#pragma once

#include <vector>

#include "client/app/scene_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class LodgingCharacter;
class NavMap;
class Panel_Lodgin;
class RoomCaptain;
struct ClientPcInfo;

class Scene_Lodging : public SceneBase {
public:
    static void Describe(Binder<Scene_Lodging>& b);
    static constexpr std::string_view kPanelTemplate = "Panel_Lodgin";
    // A squad member stands up to this far to either side of its hall's middle (the last one excluded).
    static constexpr int kSquadSpread = 15;
    static constexpr float kCharacterScale = 0.7f;

    Ref<Object> _goRoom;
    // One hall per squad position, each with its navigation map on or below it.
    std::vector<Ref<Object>> _goWaitRoom;
    Ref<RoomCaptain> _roomCaptain;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    const std::vector<Ref<LodgingCharacter>>& Characters() const { return _listLodgingCharacter; }
    const std::vector<Ref<LodgingCharacter>>& Captains() const { return _listLodgingCaptain; }
    const Ref<Panel_Lodgin>& Panel() const { return pLodgin; }
    // Seats the picked character in the captain's cabin, in place of the one there.
    void SetCaptain(Shared<ClientPcInfo> picked);

private:
    void PlaceSquads();
    // Keeps the player's view of the deck for the lodging's return from a story, and gives it back.
    void KeepView() const;
    void RestoreView() const;
    Ref<LodgingCharacter> MakeCharacter(const Ref<Object>& room, int spread, const Shared<ClientPcInfo>& pc,
                                        const Ref<NavMap>& map);
    void HandlePacketStoryComplete(W2C_STORY_COMPLETE& reply);

    std::vector<Ref<LodgingCharacter>> _listLodgingCharacter;
    std::vector<Ref<LodgingCharacter>> _listStoryLodgingCharacter;
    std::vector<Ref<LodgingCharacter>> _listLodgingCaptain;
    Ref<Panel_Lodgin> pLodgin;
};

}  // namespace corvane
