/*
 * Runs a sliding-tile board inside the panel that asks for consent to the download. The board cuts
 * one picture into tiles, makes one of them the empty slot and shuffles by the same move rule that
 * clicks use. GetTargetLocation changes the grid at once, while a routine on the clicked tile lets
 * its position catch up. CheckForComplete polls the tiles' CorrectLocation flags each frame and
 * asks the panel through callbackComplete whether the picture may open. The panel answers by
 * whether _objAfterLock is active, which is how it remembers that the download was accepted.
 */
#include "client/title/panel_puzzle.h"

#include <cmath>

#include <fmt/format.h>

#include "client/resources/prefab_loader.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIPuzzleTile);
REGISTER_COMPONENT(UIPuzzleDisplay);
REGISTER_COMPONENT(Panel_Puzzle);

namespace {

constexpr float kArrived = 0.1f;
constexpr float kGlideRate = 10;
constexpr int kFewestSweeps = 20;
constexpr int kSweepLimit = 100;
constexpr int kQuestion = 1181;
constexpr int kCancelled = 1184;
constexpr int kFirstCaption = 1188;
constexpr int kCaptions = 3;

bool SameCell(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// The tile

void UIPuzzleTile::Describe(Binder<UIPuzzleTile>& b) {
    b.METHOD(OnBtnClick);
}

void UIPuzzleTile::OnBtnClick() {
    if (!Board || !Active) return;
    // This already swaps the tile with the empty slot in the grid; the glide only moves the object
    // to its new place. With no empty neighbour the target stays as it was.
    TargetPosition = Board->GetTargetLocation(*this);
    StartGlide();
}

// Makes the same move as a click but without the glide, so many shuffle steps fit into one frame.
// The empty tile finds no other empty slot beside it, keeps its target and is hidden here.
void UIPuzzleTile::ExecuteAdditionalMove() {
    TargetPosition = Board->GetTargetLocation(*this);
    GetObject()->SetLocalPosition(TargetPosition);
    CorrectLocation = SameCell(ArrayLocation, GridLocation);
    if (!Active) HideAsEmpty();
}

void UIPuzzleTile::StartGlide() {
    StartRoutine(UpdatePosition());
}

void UIPuzzleTile::HideAsEmpty() {
    GetObject()->SetActive(false);
}

Routine UIPuzzleTile::UpdatePosition() {
    while (true) {
        const Vec3 at = GetObject()->LocalPosition();
        if (std::abs(at.x - TargetPosition.x) < kArrived && std::abs(at.y - TargetPosition.y) < kArrived) {
            GetObject()->SetLocalPosition(TargetPosition);
            // The flag is refreshed on landing, not at the click, so a tile still on its way keeps
            // its former value.
            CorrectLocation = SameCell(ArrayLocation, GridLocation);
            if (!Active) HideAsEmpty();
            co_await NextFrame();
            co_return;
        }
        // Each frame covers a share of the remaining way, so the tile slows as it nears. A frame
        // of 0.02 s covers 0.2 of it; one of 0.3 s would give 3, and the cap at 1 keeps the tile
        // from overshooting.
        const float step = std::min(1.0f, Time::Delta() * kGlideRate);
        GetObject()->SetLocalPosition(at + (TargetPosition - at) * step);
        co_await NextFrame();
    }
}

// The board

void UIPuzzleDisplay::Describe(Binder<UIPuzzleDisplay>& b) {
    b.FIELD(Height).FIELD(Width).FIELD(PuzzleScale).FIELD(PuzzlePosition).FIELD(Pictures);
}

void UIPuzzleDisplay::OnEnable() {
    // Placed before its first frame, so that the board never shows at the template's own size.
    Update();
    // Each enabling deals a new board, so switching the object off and on loses the player's
    // progress.
    ResetPuzzle();
}

void UIPuzzleDisplay::Update() {
    GetObject()->SetLocalPosition(PuzzlePosition);
    GetObject()->SetLocalScale(PuzzleScale);
}

void UIPuzzleDisplay::ResetPuzzle() {
    Complete = false;
    // Ends the previous board's completion watch before its tiles are destroyed; JugglePuzzle
    // starts a new one for the new tiles.
    StopAllRoutines();
    GetObject()->DestroyChildren();
    CreatePuzzleTiles();
    JugglePuzzle();
}

Shared<Texture> UIPuzzleDisplay::GetCurrentTexture() const {
    if (currentTxIdx < 0 || static_cast<size_t>(currentTxIdx) >= _pictures.size()) return nullptr;
    return _pictures[static_cast<size_t>(currentTxIdx)];
}

// With Width 3 and cells of 100, columns 0, 1 and 2 start at -150, -50 and 50.
Vec3 UIPuzzleDisplay::CellPosition(int column, int row) const {
    // A cell's corner, counted from the board's middle; the board's own position centres the picture.
    return Vec3((static_cast<float>(column) - static_cast<float>(Width) * 0.5f) * kCell,
                (static_cast<float>(row) - static_cast<float>(Height) * 0.5f) * kCell, 0);
}

Ref<UIPuzzleTile> UIPuzzleDisplay::TileAt(int column, int row) const {
    // _tiles is stored row by row and never reordered by moves: on a 3 by 3 board, column 1 of row
    // 2 is index 7 wherever that tile now lies.
    return _tiles.at(static_cast<size_t>(row * Width + column));
}

void UIPuzzleDisplay::FindPictures() {
    if (!_pictures.empty()) return;
    for (const std::string& name : Split(Pictures, '|')) {
        // A name without a texture is skipped, so currentTxIdx, which also picks the caption,
        // counts only the pictures found.
        if (Shared<Texture> picture = Assets::Find<Texture>(name)) _pictures.push_back(std::move(picture));
    }
}

void UIPuzzleDisplay::ReadPicturesAhead() {
    FindPictures();
    for (const Shared<Texture>& picture : _pictures) picture->PrepareAside();
}

void UIPuzzleDisplay::CreatePuzzleTiles() {
    FindPictures();
    // A new picture each time; with only one, that one again.
    const int count = static_cast<int>(_pictures.size());
    if (count == 1) currentTxIdx = 0;
    if (count > 1) {
        // The index starts at -1, so the first draw is accepted whatever it is; later draws repeat
        // until the picture changes. With no pictures the index stays as it is and
        // GetCurrentTexture returns null.
        int drawn = currentTxIdx;
        while (drawn == currentTxIdx) drawn = Random::Global().Range(0, count);
        currentTxIdx = drawn;
    }
    _tiles.assign(static_cast<size_t>(Width * Height), nullptr);
    for (int row = Height - 1; row >= 0; --row) {
        for (int column = 0; column < Width; ++column) {
            const Ref<Object> made = PrefabLoader::Instantiate(kTileTemplate, GetObject());
            Require(static_cast<bool>(made), "The puzzle tile {} is missing", kTileTemplate);
            const Ref<UIPuzzleTile> tile = made->Get<UIPuzzleTile>();
            tile->Board = Ref<UIPuzzleDisplay>(this);
            // ArrayLocation is the tile's home and stays fixed; GridLocation is where it lies now
            // and changes with each move.
            tile->ArrayLocation = tile->GridLocation = Vec2(static_cast<float>(column), static_cast<float>(row));
            tile->TargetPosition = CellPosition(column, row);
            made->SetLocalPosition(tile->TargetPosition);
            if (const Ref<Picture> picture = made->Get<Picture>()) {
                picture->Art = GetCurrentTexture();
                const float w = 1.0f / static_cast<float>(Width), h = 1.0f / static_cast<float>(Height);
                // Texture rows run from the top; the board's from the bottom.
                const float top = 1.0f - static_cast<float>(row + 1) * h;
                // On a board 3 high, row 0 gets top = 1 - 1/3, the lowest third of the picture,
                // and row 2 gets top = 0.
                picture->Uv = {{static_cast<float>(column) * w, top}, {static_cast<float>(column + 1) * w, top + h}};
            }
            _tiles[static_cast<size_t>(row * Width + column)] = tile;
        }
    }
}

// Shuffles only by legal slides, so the moves can be undone and the board can be solved; placing
// tiles at random could give an arrangement that no slides resolve. In each sweep a tile moves
// only if the empty slot is beside it at its turn.
void UIPuzzleDisplay::JugglePuzzle() {
    TileAt(0, 0)->Active = false;
    const int sweeps = Random::Global().Range(kFewestSweeps, kSweepLimit);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (int row = 0; row < Height; ++row) {
            for (int column = 0; column < Width; ++column) TileAt(column, row)->ExecuteAdditionalMove();
        }
    }
    StartRoutine(CheckForComplete());
}

Ref<UIPuzzleTile> UIPuzzleDisplay::EmptySlotAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= Width || row >= Height) return nullptr;
    // Searches by the present GridLocation, since the index in _tiles tells only a tile's home.
    for (const Ref<UIPuzzleTile>& tile : _tiles) {
        if (!tile->Active && SameCell(tile->GridLocation, Vec2(static_cast<float>(column), static_cast<float>(row))))
            return tile;
    }
    return nullptr;
}

// Performs the move as well as answering where it ends. With the empty slot at (0, 0), a tile at
// (1, 0) gets (-150, -150) back, and the slot takes over (-50, -150). Calling it just to ask would
// change the board.
Vec3 UIPuzzleDisplay::GetTargetLocation(UIPuzzleTile& tile) {
    const int column = static_cast<int>(tile.GridLocation.x), row = static_cast<int>(tile.GridLocation.y);
    Ref<UIPuzzleTile> empty;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        if ((empty = EmptySlotAt(column + dx, row + dy))) break;
    }
    if (!empty || empty.Get() == &tile) return tile.TargetPosition;
    const Vec3 emptyTarget = empty->TargetPosition;
    std::swap(tile.GridLocation, empty->GridLocation);
    // The caller stores the returned position only afterwards, so tile.TargetPosition still holds
    // the cell being left.
    empty->TargetPosition = tile.TargetPosition;
    empty->GetObject()->SetLocalPosition(empty->TargetPosition);
    return emptyTarget;
}

Routine UIPuzzleDisplay::CheckForComplete() {
    while (true) {
        Complete = std::ranges::all_of(_tiles, [](const Ref<UIPuzzleTile>& tile) { return tile->CorrectLocation; });
        // A refusal from the callback leaves the watch running, so a board finished before the
        // download is accepted is asked about again each frame. Only a true answer ends the
        // routine.
        if (Complete && callbackComplete && callbackComplete()) {
            co_await NextFrame();
            co_return;
        }
        co_await NextFrame();
    }
}

// The panel

void Panel_Puzzle::Describe(Binder<Panel_Puzzle>& b) {
    b.FIELD(_twAlpha).FIELD(_texCompleteImage).FIELD(_lblFlavorText).FIELD(_objLock).FIELD(_lblLockText);
    b.FIELD(_objFirstLock).FIELD(_objBundleOk).FIELD(_objBundleCancel).FIELD(_objBundleRestart);
    b.FIELD(_objAfterLock).FIELD(_objOpen).FIELD(_barPatch).FIELD(_puzzle);
    b.METHOD(OnBtnBundleOk).METHOD(OnBtnBundleCancel).METHOD(OnBtnBundleRestart).METHOD(OnBtnPuzzleRestart);
    b.METHOD(EndFadeOutPuzzle);
}

void Panel_Puzzle::Start() {
    // The captions are keyed from 0 to match the board's picture index.
    for (int picture = 0; picture < kCaptions; ++picture)
        _dicContent[picture] = Localization::Get(kFirstCaption + picture);
    _puzzle->callbackComplete = [this] { return CheckComplete(); };
}

void Panel_Puzzle::ReadPicturesAhead() {
    _puzzle->ReadPicturesAhead();
}

void Panel_Puzzle::StartPuzzle() {
    // Shown again after a fade, the picture is whole and takes touches again.
    _twAlpha->SetEnabled(false);
    _twAlpha->SetValue(_twAlpha->From);
    if (const Ref<Panel> fader = _twAlpha->GetObject()->Get<Panel>()) fader->TakesTouches = true;
    _puzzle->GetObject()->SetActive(true);
    // Read only after the board is activated, because its OnEnable is what draws the picture.
    _texCompleteImage->Art = _puzzle->GetCurrentTexture();
    isStart = true;
}

void Panel_Puzzle::SetBundleStart(Callback<> confirm, std::string sizeText) {
    callbackBundleOK = std::move(confirm);
    // Kept because the question is built again when the player returns from a cancelled download.
    bundleTotal = std::move(sizeText);
    ShowQuestion();
}

void Panel_Puzzle::ShowQuestion() {
    // The format text comes from the localization at run time, so its placeholders are not checked
    // at compile time and must suit one string argument.
    _lblLockText->SetText(fmt::format(fmt::runtime(Localization::Get(kQuestion)), bundleTotal));
}

void Panel_Puzzle::OnBtnBundleOk() {
    callbackBundleOK();
    _objFirstLock->SetActive(false);
    // CheckComplete takes this object's being active as consent, so showing it also lets a solved
    // board open.
    _objAfterLock->SetActive(true);
}

void Panel_Puzzle::OnBtnBundleCancel() {
    _objBundleOk->SetActive(false);
    _objBundleCancel->SetActive(false);
    _objBundleRestart->SetActive(true);
    _lblLockText->SetText(Localization::Get(kCancelled));
}

void Panel_Puzzle::OnBtnBundleRestart() {
    _objBundleOk->SetActive(true);
    _objBundleCancel->SetActive(true);
    _objBundleRestart->SetActive(false);
    ShowQuestion();
}

// Reaches the same state as OnBtnBundleOk without running the confirm callback.
void Panel_Puzzle::SetBundleDownloadStart() {
    _objFirstLock->SetActive(false);
    _objAfterLock->SetActive(true);
}

void Panel_Puzzle::OnBtnPuzzleRestart() {
    _objOpen->SetActive(false);
    _objLock->SetActive(true);
    // The old watch ended when the picture opened, so the reset is also what makes the new board
    // be watched.
    _puzzle->ResetPuzzle();
    _texCompleteImage->Art = _puzzle->GetCurrentTexture();
}

void Panel_Puzzle::FadeOutPuzzle() {
    // What shows through the fading picture (the terms, say) is what the player reaches there.
    if (const Ref<Panel> fader = _twAlpha->GetObject()->Get<Panel>()) fader->TakesTouches = false;
    _twAlpha->SetEnabled(true);
    _twAlpha->PlayForward();
}

void Panel_Puzzle::EndFadeOutPuzzle() {
    // The board is switched off itself, not just hidden with the panel, so that StartPuzzle's
    // activation enables it afresh and deals a new one.
    _puzzle->GetObject()->SetActive(false);
    GetObject()->SetActive(false);
}

bool Panel_Puzzle::CheckComplete() {
    if (!_objAfterLock->IsActive()) return false;
    _objOpen->SetActive(true);
    _objLock->SetActive(false);
    const auto caption = _dicContent.find(_puzzle->GetCurrentIndex());
    // A picture beyond the last caption opens with an empty text.
    _lblFlavorText->SetText(caption == _dicContent.end() ? std::string() : caption->second);
    return true;
}

}  // namespace corvane
