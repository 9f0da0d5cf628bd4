// The download screen: it asks the player's consent for the download and its size, shows the progress bar that the
// bundle pass drives, and offers a sliding-tile picture to solve meanwhile. A solved board opens its picture, with
// a caption, once the download has been accepted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/ui/panel_base.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Label;
class Picture;
class ProgressBar;
class Texture;
class TweenAlpha;
class UIPuzzleDisplay;

// One piece of the board; the one whose home is the bottom-left cell is the empty slot.
class UIPuzzleTile : public Component {
public:
    static void Describe(Binder<UIPuzzleTile>& b);

    Vec3 TargetPosition{};
    bool Active = true;
    bool CorrectLocation = false;
    Vec2 ArrayLocation{};
    Vec2 GridLocation{};
    Ref<UIPuzzleDisplay> Board;

    void OnBtnClick();
    // One step of the shuffle: the tile goes at once where the move rule sends it.
    void ExecuteAdditionalMove();
    void StartGlide();
    // Invisible and out of reach, as the empty slot.
    void HideAsEmpty();

private:
    Routine UpdatePosition();
};

// The board: Width by Height tiles of one picture, shuffled by legal slides.
class UIPuzzleDisplay : public Component {
public:
    static constexpr std::string_view kTileTemplate = "UIPuzzleTile";
    static constexpr float kCell = 100;
    static void Describe(Binder<UIPuzzleDisplay>& b);

    int32_t Height = 3;
    int32_t Width = 3;
    Vec3 PuzzleScale{1, 1, 1};
    Vec3 PuzzlePosition{};
    // The pictures' texture names, separated by "|".
    std::string Pictures;
    bool Complete = false;
    int32_t currentTxIdx = -1;
    std::function<bool()> callbackComplete;

    void OnEnable() override;
    void Update() override;

    void ResetPuzzle();
    // Starts reading every picture that the board may show on a worker, while the board is still hidden: the frame
    // that shows it would otherwise read its picture first, some 5 to 9 ms.
    void ReadPicturesAhead();
    Shared<Texture> GetCurrentTexture() const;
    int32_t GetCurrentIndex() const { return currentTxIdx; }
    Vec3 GetTargetLocation(UIPuzzleTile& tile);
    // The tile at that home cell.
    Ref<UIPuzzleTile> TileAt(int column, int row) const;
    Vec3 CellPosition(int column, int row) const;

private:
    void FindPictures();
    void CreatePuzzleTiles();
    void JugglePuzzle();
    Ref<UIPuzzleTile> EmptySlotAt(int column, int row) const;
    Routine CheckForComplete();

    std::vector<Shared<Texture>> _pictures;
    std::vector<Ref<UIPuzzleTile>> _tiles;
};

class Panel_Puzzle : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_Puzzle";
    static void Describe(Binder<Panel_Puzzle>& b);

    Ref<TweenAlpha> _twAlpha;
    Ref<Picture> _texCompleteImage;
    Ref<Label> _lblFlavorText;
    Ref<Object> _objLock;
    Ref<Label> _lblLockText;
    Ref<Object> _objFirstLock;
    Ref<Object> _objBundleOk;
    Ref<Object> _objBundleCancel;
    Ref<Object> _objBundleRestart;
    Ref<Object> _objAfterLock;
    Ref<Object> _objOpen;
    Ref<ProgressBar> _barPatch;
    Ref<UIPuzzleDisplay> _puzzle;

    void Start() override;

    // The board's pictures are read while the sizes of the download are asked, before the board shows.
    void ReadPicturesAhead();
    void StartPuzzle();
    void SetBundleStart(Callback<> confirm, std::string sizeText);
    void SetBundleDownloadStart();
    Ref<ProgressBar> GetBarPatch() const { return _barPatch; }
    bool GetIsStart() const { return isStart; }
    void FadeOutPuzzle();

    void OnBtnBundleOk();
    void OnBtnBundleCancel();
    void OnBtnBundleRestart();
    void OnBtnPuzzleRestart();
    void EndFadeOutPuzzle();

private:
    bool CheckComplete();
    void ShowQuestion();

    Callback<> callbackBundleOK;
    std::string bundleTotal;
    bool isStart = false;
    std::map<int32_t, std::string> _dicContent;
};

}  // namespace corvane
