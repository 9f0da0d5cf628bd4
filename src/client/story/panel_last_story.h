// The story replay: chapter buttons along one side, the chapter's stages on fixed slots, and for a cleared stage its
// name, its tale and a button for each of its two cutscenes. A cutscene plays in the story scene and comes back to
// the lodging, where the screen opens again on the chapter of the stage replayed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/world/panel_world.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Image;
class Label;
class Toggle;
struct Table_MapChapter;
struct Table_MapStage;

class Panel_LastStory : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_LastStory";
    static void Describe(Binder<Panel_LastStory>& b);

    // The chapter tabs, as the world map names them.
    using TABTYPE = Panel_World::TABTYPE;

    // One stage slot of the template.
    class MapStage {
    public:
        void Init(const Ref<Object>& slot);
        void SetActive();
        void NonActive();
        void Hide();
        // The slot's button: selects an open stage, names the stage to clear first for a locked one.
        void OnBtnSelect(Panel_Base& screen);
        void SetToggleActive(bool on);
        void SetNameColor(Color color);
        void SetMapStage(Shared<Table_MapStage> stage) { _tMapStage = std::move(stage); }
        void SetCallback(Callback<void(const Shared<Table_MapStage>&)> callback) {
            callbackSelect = std::move(callback);
        }

        const Shared<Table_MapStage>& Stage() const { return _tMapStage; }
        bool IsLocked() const;
        const Ref<Object>& Slot() const { return _goMain; }
        const Ref<Label>& Name() const { return _lblName; }

    private:
        Ref<Object> _goMain;
        Ref<Object> _goLock;
        Ref<Label> _lblName;
        // The stage's number inside an open node; a locked node shows its lock instead.
        Ref<Label> _lblNumber;
        Ref<Toggle> _toggle;
        Ref<Image> _select;
        Shared<Table_MapStage> _tMapStage;
        Callback<void(const Shared<Table_MapStage>&)> callbackSelect;
    };

    Refs<Object> _mainStage;
    Refs<Button> _btnChapter;
    Refs<Object> _goChapterLock;
    Refs<Toggle> _Toggles;
    Ref<Button> _btnOp;
    Ref<Button> _btnEn;
    Ref<Label> _lblStageName;
    Ref<Label> _lblDesc;

    void Start() override;
    void OnBtnChapter(int chapter);
    void OnBtnStageSlot(int slot);
    void OnBtnOpening();
    void OnBtnEndging();

    const Shared<Table_MapChapter>& Chapter() const { return _mapChapter; }
    const Shared<Table_MapStage>& SelectedStage() const { return _selectMapStage; }
    std::vector<MapStage>& Slots() { return _listMapStageUI; }

private:
    void SelectStage(size_t slot, const Shared<Table_MapStage>& stage);
    void ClearDetail();
    void PlayCutscene(const std::string& cutscene);

    std::vector<MapStage> _listMapStageUI;
    int32_t _gameMode = 0;  // GAME_MODE
    Shared<Table_MapChapter> _mapChapter;
    Shared<Table_MapStage> _selectMapStage;
    int _selectUI = -1;  // the selected slot; none below 0
};

}  // namespace corvane
