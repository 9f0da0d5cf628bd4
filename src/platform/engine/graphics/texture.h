// A picture that can be drawn. It is decoded and sent to the GPU only when first needed, so most headless runs do
// neither.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/gpu_types.h"
#include "platform/engine/graphics/texel_coverage.h"

namespace corvane {

class Bundle;

class Texture;
// Pictures drawn in the place of others, by the one each stands in for.
using TextureStandIns = std::unordered_map<const Texture*, Shared<Texture>>;

class Texture {
public:
    static constexpr std::string_view kExtension = ".png";
    static constexpr bool kReleasedWhenUnused = true;
    static Shared<Texture> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);

    static Shared<Texture> FromPng(std::string bytes, std::string name = {});
    // Such a texture may be changed with Write, and has no mipmaps.
    static Shared<Texture> FromBitmap(Bitmap bitmap, std::string name = {});
    // One white pixel: what a mesh without a texture is drawn with.
    static const Shared<Texture>& White();

    Texture(int width, int height, std::string name);
    virtual ~Texture();

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }

    // Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom right.
    Rect UvOf(const PixelRect& area) const;
    // Whether coordinates outside 0 to 1 wrap around; otherwise they take the edge's colour.
    bool Repeats = false;

    // The pixels stay in main memory from the first call on.
    virtual const Bitmap& Pixels();
    // Starts decoding the picture for its first upload on a worker thread, so that the frame that first draws it
    // does not read it; Ready says when that upload no longer has to wait. One already decoded is ready at once.
    // Either call says that the reading is still wanted: one that no frame has asked for in a while is let go of
    // (see SweepLevels), and read again if it is drawn again.
    void PrepareAside();
    bool Ready() const;
    // Takes in the picture read aside, once Ready, on a frame that may upload one: small, it is uploaded at once; a
    // large one goes to the GPU in bands of rows, a band a frame as a picture read again does (whole, the battle's
    // backdrop with its levels took a frame of 16 ms of the drawing thread), and the frames leave it out until its
    // last band is in. Whether it is on the GPU now.
    bool TakeInReadAside();
    // Whether its first upload is on its way in bands.
    bool ComesInBands() const { return !_gpu && _incoming; }
    // Whether a frame that must not wait had better leave the picture out until it is read aside: one read from a
    // file and large enough that reading it takes longer than a frame.
    bool IsWorthReadingAside() const;
    // Whether its first upload waits for a reading aside: pictures smaller than those worth it as well, down to those
    // that read in a few milliseconds. Those not worth it go up whole with no frame of their own.
    bool IsReadAside() const;
    // A copy of the picture halved `halvings` times each way, made from its file on a worker thread like PrepareAside
    // and ready as it says: what a small view of a large picture draws in its place, so that the large one is neither
    // uploaded nor held for it. None for a picture that is not read from a file, or for no halving.
    Shared<Texture> ReducedAside(int halvings) const;
    bool IsOnGpu() const { return _gpu != nullptr; }
    // The levels of large art read from a file (over 400,000 pixels), as texture_levels.cpp rules them. Its copy on
    // the GPU is one of three:
    // - all its levels, the first and the three below it, for draws that sample both;
    // - its first level alone, a quarter less, once no draw has shrunk it (below about two texels to a pixel) for
    //   two seconds;
    // - its half copy, the levels below the first, once no draw has sampled the first for two seconds (at once for
    //   covered art while its scene gives way), or, over the picture budget, once none has for ten frames; and for a
    //   draw a little short of half its size where the first level would take the pictures over it (DrawList).
    // Every draw of a frame notes first how it samples the art (NoteSampled), covered art (NoteDrawn) counting as not
    // drawn at its first level; then a draw that needs a level the copy lacks has it read again (Sampled), and the
    // sweep after the frame's draws (SweepLevels) lets go of what no draw has needed for the frames above. Levels
    // wanted back soon after they went are spared for twice as long as they went without. A copy changes by a copy
    // of levels within the GPU (to the half copy, or to the first level alone where that fits the budget), or by
    // reading the file again aside, one picture at a time; a large one goes to the GPU in bands of rows over frames
    // that draw the copy it replaces. A frame that waits for its pictures (PictureWait) makes each change at once.

    // Tells the finest level that a draw samples (0 or more) and whether it shrinks the art, before any draw of the
    // frame asks for what it lacks.
    void NoteSampled(int finestLevel, bool shrinks);
    // Once every draw of the frame has noted how it samples the art: a draw that needs a finer level than the copy
    // on the GPU has, or that shrinks art held as its first level alone, has the levels it lacks read again (at once
    // when `waits`, else aside; what is on the GPU meanwhile is drawn as it is, a little blurred for the few frames
    // that the reading takes). The first level read again comes alone unless a draw of this frame shrinks the art, one
    // shrank it beside a draw of its first level in the last few frames, or its smaller levels are spared.
    void Sampled(int finestLevel, bool shrinks, bool waits);
    // What a whole frame draws once it has left out the quads that others hide: large art that the frame's lists
    // hold but none of these batches draws is covered, and its first level does not count as sampled while it is,
    // so that a screen lying over another lets the other's art go down to its half copy as if nothing drew it. Art
    // that comes out from under a cover counts as sampled again, and is read again as any other. The lists' passes
    // into textures count as drawn whole.
    static void NoteDrawn(std::span<const GpuBatch> batches);
    // Once a whole frame's batches are told: settles which art is covered, and says whether some that came out from
    // under a cover has fewer levels on the GPU than its draws sample, which a frame that waits for its pictures reads
    // before it draws.
    static bool SettleCovered();
    bool IsCovered() const { return _covered; }
    // Once a drawn frame, after its draws: starts reading again aside what the draws need at another size, at most one
    // picture at a time, so that a screen that brings many large pictures into view holds only one extra at once; a
    // frame that waits for its pictures takes them in at once.
    static void SweepLevels(bool waits);
    // At the start of a frame that waits for no picture and may upload one: takes in the picture read again aside, if
    // its reading is done. A window's sweep leaves it to this. A large one goes to the GPU in bands of rows, one a
    // frame, on frames that draw the copy it replaces meanwhile (whole, a full-screen layer with its levels took 8 to
    // 20 ms on the software rasteriser), and replaces it once it is whole; a smaller one is uploaded at once, letting
    // go of the copy it replaces first, on a frame that leaves its drawing to the next, as a first upload does. True
    // when it took one in at once. Copies made within the GPU from the levels it holds go in bands the same way, after
    // the frames' draws.
    static bool TakeInReadAgain();
    // What the pictures alive may hold together: their copies on the GPU and the levels read for them on the workers,
    // waiting for their upload. Over it, large art that no draw of the last few frames has needed at its first level
    // drops to its half copy at once, the longest unneeded first, instead of two seconds later (see SweepLevels); art
    // keeps its first level alone only where the copy that makes it, held beside the one it replaces until it is
    // whole, fits the budget. What the frames draw stays as it is. Gives back the budget before.
    static size_t SetPictureBudget(size_t bytes);
    // What the pictures alive hold now, counted as the budget counts it.
    static size_t PictureBytes();
    // Whether the pictures, as the last frame's sweep left them, would pass the budget with this art's first level
    // and all its levels on the GPU (an eighth short of it, for art that lacks that level): then a draw a little
    // short of half its size takes the half copy (see DrawList).
    bool WouldPassTheBudgetWhole() const;
    // What pictures read on the workers and not yet uploaded may count together (a single one counts on its own
    // whatever its size): while read, 8 bytes a pixel, then their levels. Gives back the bound before, and starts
    // the count of the most they counted at once from what they count now.
    static size_t SetBoundInFlight(size_t bytes);
    // How long a reading waits for room at most (a second); gives back the wait before.
    static std::chrono::milliseconds SetLongestWaitForRoom(std::chrono::milliseconds wait);
    static size_t MostInFlight();
    // Art read again at its full size while its half copy is on the GPU reads only its first level (the smaller ones
    // are the half copy's), a band of rows at a time, each let go of once it is up: what is read ahead of the uploads
    // holds no more than this bound (2 MB) but for a single band. Gives back the bound before, and starts the count of
    // the most read ahead at once.
    static size_t SetBoundReadAhead(size_t bytes);
    static size_t MostReadAhead();
    // The mip levels left out of the copy on the GPU: 0 or 1; and whether it has the levels below its first.
    int LevelsLeftOut() const { return _halvings; }
    bool HasSmallerLevels() const { return !_alone; }
    // Replaces the pixels from (x, y) on; only the changed rows travel to the GPU.
    void Write(const Bitmap& patch, int x, int y);

    // What a picture alive holds, for finding what a screen keeps that it no longer shows.
    struct Held {
        std::string name;
        int width = 0;
        int height = 0;
        size_t gpuBytes = 0;
        // Its pixels kept in main memory (pictures made in memory, or read back).
        size_t pixelBytes = 0;
        int levelsLeftOut = 0;
        // Its first level without the smaller ones.
        bool alone = false;
        // The mask of where its art is drawn, for touches (TexelCoverage::IsDrawnAt), made where it was read.
        size_t maskBytes = 0;
        // Read on a worker for its first upload or read again at another size, not taken yet.
        bool reading = false;
    };
    // Every picture alive, the largest on the GPU first.
    static std::vector<Held> Inventory();
    // How often pictures were read from their files, by name, since the tally was last cleared: the first reading
    // and those again at another size (whole, or only the smaller levels of art that holds its first alone).
    struct Readings {
        std::string name;
        int first = 0;
        int again = 0;
        int smallerLevelsAgain = 0;
    };
    // The pictures read again most first.
    static std::vector<Readings> ReadingsSoFar();
    // The readings still going on on the workers, including those of pictures let go of that have not yet stopped.
    static int ReadingsUnderWay();
    static void ClearReadings();
    // The same in the log, with the totals: a debugger can call it in a running window, where it allocates and takes
    // the log's lock, so that a call made while a stopped thread holds either waits for ever.
    static void LogInventory();

    // For the frame's renderer: the up-to-date copy on the GPU, and whether no pixel of it lets anything through.
    virtual GpuTexture& OnGpu();
    bool IsKnownOpaque() const { return _opaque; }
    // Known from the first upload on, for large pictures that are never written to.
    const TexelCoverage& Coverage() const { return _coverage; }

protected:
    std::optional<Bitmap> _pixels;
    std::unique_ptr<GpuTexture> _gpu;

private:
    // The bytes that a picture read aside and not uploaded yet counts against the bound on such readings, given back
    // when the upload has taken it or the picture is let go of.
    class UploadTurn {
    public:
        // Waits until the bytes fit, the reading is abandoned (then it counts none) or awaited, or the wait runs out.
        static UploadTurn Await(size_t bytes, const std::atomic<bool>& abandoned, const std::atomic<bool>& awaited);
        // Sets the flag (a reading's abandoned or awaited) and wakes the workers that wait.
        static void Wake(std::atomic<bool>& flag);
        UploadTurn() = default;
        UploadTurn(UploadTurn&& other) noexcept;
        UploadTurn& operator=(UploadTurn&& other) noexcept;
        ~UploadTurn();
        // Counts no more than these from now on.
        void Keep(size_t bytes);

    private:
        void Release();
        size_t _bytes = 0;
    };
    // Rows of a first level read on a worker and taken on the drawing thread as they go up (see SetBoundReadAhead).
    class RowStream;
    // The drawing thread's hold on such rows: letting go of it stops the reading.
    class RowsHeld {
    public:
        RowsHeld() = default;
        explicit RowsHeld(std::shared_ptr<RowStream> rows) : _rows(std::move(rows)) {}
        RowsHeld(RowsHeld&& other) noexcept = default;
        RowsHeld& operator=(RowsHeld&& other) noexcept;
        ~RowsHeld();
        RowStream* operator->() const { return _rows.get(); }
        explicit operator bool() const { return _rows != nullptr; }

    private:
        std::shared_ptr<RowStream> _rows;
    };
    // What the first upload needs of a picture, made on a worker where it can be: for art read from a file, its
    // smaller mip levels too, each half the one before.
    struct Prepared {
        std::vector<Bitmap> levels;
        bool opaque = false;
        TexelCoverage coverage;
        UploadTurn turn;
        // Read without the first level, for a copy on the GPU that holds it: its opacity and coverage stay those of
        // that copy, which were found from the whole picture.
        bool keepsCoverage = false;
    };
    // With `levelsOfWhole`, the copy of a picture drawn in its own place at a smaller size: the same levels as the
    // whole picture's from the halving on, and its coverage.
    // `alone` keeps the first level without the smaller ones.
    // Art's smaller levels read from its file, the first left empty.
    static std::vector<Bitmap> SmallerLevelsInBands(std::string_view encoded);
    // Its half copy and the levels below it, halved from its file a band at a time: the same levels as Prepare's from
    // the first halving on.
    static std::vector<Bitmap> HalfCopyInBands(std::string_view encoded);
    static Prepared Prepare(Bitmap bitmap, bool asArt, int halvings = 0, bool levelsOfWhole = false,
                            bool alone = false);
    // Art read from its file and halved as asked; the reading stops early once `abandoned` is set.
    // `awaited` is set once the drawing thread waits for the reading, which then no longer waits for room.
    // `withoutFirst` keeps only the smaller levels, for a copy on the GPU that holds the first alone already: the
    // first level is left empty. `coverageKnown`, for a picture read again, keeps the coverage and opacity found at
    // its first reading, so that its half copy can be halved from the file a band at a time.
    static std::future<Prepared> PrepareOnWorker(std::string encoded, int halvings, bool levelsOfWhole, bool alone,
                                                 bool withoutFirst, bool coverageKnown,
                                                 std::shared_ptr<const std::atomic<bool>> abandoned,
                                                 std::shared_ptr<const std::atomic<bool>> awaited);
    // The reading's result, waited for on the drawing thread.
    Prepared Collect(std::future<Prepared>& reading);

    void Upload();
    // The levels that the sweep keeps on the GPU of art drawn as the frames so far have drawn it.
    struct KeptLevels {
        int halvings = 0;
        bool alone = false;
    };
    KeptLevels LevelsToKeep(uint64_t now, bool sceneGoing) const;
    // How long the first level, or the smaller levels, are kept once no draw needs them, beyond the sweep's and the
    // budget's own waits: learnt from how soon a draw wanted them back after they went.
    struct SparedLevels {
        // The last frame a draw needed them, counted from 1, and for how many frames they are spared.
        uint64_t lastNeeded = 0;
        uint64_t frames = 0;
        // Whether the budget let them go, rather than the sweep.
        bool byBudget = false;
    };
    // A draw needs these levels now, which the copy on the GPU lacks when `lacks`.
    static void Spare(SparedLevels& levels, bool lacks);
    // The frames that levels so spared wait at least, given what they would wait otherwise; covered art waits as ever.
    uint64_t SparedFor(const SparedLevels& levels, uint64_t least) const;
    bool CopiesFor(KeptLevels kept) const;
    void InstallPrepared(Prepared prepared);
    // The levels of a reading started while its draws sampled more levels than they do now, without those in excess.
    void TrimPrepared(Prepared& prepared, int& halvings, bool& alone) const;
    void LetReadingGo();
    // Tallies a reading of the file for this picture.
    void CountReading(bool again, bool smallerLevelsOnly = false) const;
    bool KeepsSampledLevels() const;
    // Whether the copy on the GPU is the first level alone of art halved so many times, with nothing on its way.
    bool HoldsTheFirstLevelAlone(int halvings) const;
    void Replace(int halvings, bool alone, bool waits);
    // What the copy on the GPU and any reading under way take, as the budget counts them.
    size_t HeldBytes() const;
    static void KeepToBudget(bool waits);
    void Install(Prepared prepared, int halvings, bool alone);
    // What the whole picture's first reading found: kept by a reading of some of its levels only.
    void TakeOpacityAndCoverage(Prepared& prepared);
    // The new copy on the GPU in place of the one there, made of these levels.
    void TakeOnGpu(std::unique_ptr<GpuTexture> copy, int halvings, bool alone);
    // A copy read again, or copied within the GPU from levels that it holds, that goes to the GPU a band of rows a
    // frame (GiveIncoming) while the draws take the copy it replaces, and replaces it once it is whole.
    struct Incoming {
        // The levels read; none for a copy within the GPU. A level left empty is copied from the same level of the
        // copy it replaces.
        Prepared prepared;
        std::unique_ptr<GpuTexture> texture;
        int halvings = 0;
        bool alone = false;
        // For a copy within the GPU: the level of the copy it replaces that becomes its first; -1 for one whose first
        // level is read and whose others are those of the half copy it replaces.
        int copiedFrom = 0;
        // The levels given so far, and the rows of the next; the levels read go before those copied within.
        int level = 0;
        int row = 0;
        bool firstLast = false;
        // With its first level read in bands, the rows taken that are not up yet, counted from the band's top.
        RowsHeld rows;
        std::optional<Bitmap> band;
        int bandRow = 0;
    };
    void StartIncoming(Prepared prepared, int halvings, bool alone);
    // Whether the copy that the draws want has the whole picture's first level, and the GPU holds its half copy,
    // whose levels are the smaller ones: then only the first level is read, in bands, and goes alone or with the half
    // copy's levels below it.
    bool ReadsTheFirstLevelInBands(int halvings) const;
    void StartFirstLevelInBands(bool waits, bool alone);
    // A copy of at most `most` levels of the one on the GPU from `first` on, in bands as a reading is.
    void StartCopy(int first, int most, int halvings, bool alone);
    // Whether the texture made empty for such bands is left to the start of the next frame (gLeavingMaking).
    bool LeavesMakingToNextFrame(size_t pixels);
    static void MakeWhatTheSweepLeft();
    // Gives the next rows, as many as the frame's share for bands leaves, or all that are left when `whole`; true once
    // the copy is whole and in.
    bool GiveIncoming(bool whole);
    void InstallCopy(std::unique_ptr<GpuTexture> copy, int halvings, bool alone);

    std::string _name;
    int _width;
    int _height;
    std::string _encoded;
    int _firstDirtyRow = 0;
    int _endDirtyRow = 0;
    // The texels written since the last upload, from the top left.
    Rect _dirty;
    bool _opaque = false;
    TexelCoverage _coverage;
    std::future<Prepared> _prepared;
    // The last frame that asked for the reading aside, counted from 1.
    mutable uint64_t _askedFrame = 0;
    int _halvings = 0;
    bool _alone = false;
    // What the next upload leaves out, as the draws so far have sampled, and the frame they did.
    int _wantedHalvings = 0;
    bool _wantedAlone = false;
    uint64_t _sampledFrame = 0;
    int _preparedHalvings = 0;
    bool _preparedAlone = false;
    // The last frame whose draws shrank it, and the last whose draws sampled its first level, counted from 1: none
    // for never, or once the budget or a first level read again alone has let that need go. The spared records keep
    // the last need whatever let it go.
    uint64_t _lastShrunkFrame = 0;
    uint64_t _lastFinestFrame = 0;
    // The last frame whose draws wanted its first level and shrank it too, counted from 1.
    uint64_t _shownBothWaysFrame = 0;
    SparedLevels _firstSpared;
    SparedLevels _smallerSpared;
    // The whole frame, counted as SettleCovered counts them, whose lists last noted how they sample the picture, the
    // finest level they did, the last that drew it, and whether the last that held it hid all its quads.
    uint64_t _notedSettle = 0;
    int _notedFinest = 0;
    bool _notedShrinks = false;
    uint64_t _drawnSettle = 0;
    bool _covered = false;
    // The copy replaced in this frame, which passes collected before the replacement may still draw.
    std::unique_ptr<GpuTexture> _retired;
    std::unique_ptr<Incoming> _incoming;
    std::future<Prepared> _replacement;
    int _replacementHalvings = 0;
    bool _replacementAlone = false;
    // The reading again gives only the smaller levels; the first is copied within the GPU from the copy it replaces.
    bool _replacementWithoutFirst = false;
    // Set when the texture goes, for the readings it leaves behind.
    std::shared_ptr<std::atomic<bool>> _abandoned = std::make_shared<std::atomic<bool>>(false);
    // Set when the drawing thread waits for a reading of this texture.
    std::shared_ptr<std::atomic<bool>> _awaited = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace corvane
