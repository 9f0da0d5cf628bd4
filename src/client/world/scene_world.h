// The world scene: the map of the chosen game mode (the world map, or the endless-war map in that mode) over the
// chapter's drawn map, with the chart room's music.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Scene_World : public SceneBase {
public:
    static void Describe(Binder<Scene_World>& b);
    static constexpr std::string_view kMusic = "chart_room";

    void Start() override;

private:
    Routine ReopenOverTheMap();

    Ref<Object> _goMap;
};

}  // namespace corvane
