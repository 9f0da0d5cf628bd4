// The window's frame brought up to date from the last one sent: the kept pictures of what lies under the batches
// that change, the rectangles drawn over them, and the plans of what to draw and what each costs. Internal to the
// drawing of frames: nothing outside this folder includes it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/frame_damage.h"
#include "platform/engine/graphics/frame_passes.h"
#include "platform/engine/graphics/hidden_quads.h"

namespace corvane {

// Most frames of a screen at rest differ in a few small things drawn over all the rest (motes of light, a blinking
// caption): the frame as it stands under the first batch that differs is then kept in a picture of its own, and each
// frame copies from it the rectangles that changed and draws over them only what comes from that batch on. Where the
// first batch that differs moves earlier, that picture is drawn again once the same batch has come first twice.
class ChangedFrame {
public:
    // Into the window's own buffer where `target` is none.
    bool Update(GpuTexture* target, bool whole);

    const FrameChange& Change() const { return _change; }
    // What the kept pictures hold on the device.
    size_t KeptPictureBytes() const;

    // Draws the whole frame as it stands into `screen` (the window where none), keeping nothing of it to compare.
    // With `sweepFirst` the pictures first let go of the finer levels that the cameras' draws will not sample, before
    // any is taken on the GPU, so that those read again do not come on top of them.
    void DrawWhole(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst = false);

private:
    bool UpdateNow(GpuTexture* target, bool whole);

    // Each kept picture holds the screen's size (3.7 MB at 1280x720): one that no split has used for two seconds of
    // frames, as through a battle whose camera moves every frame, is let go of, and made again when a split is kept.
    void LetGoOfUnusedPictures();
    static constexpr int kFramesBeforeLettingGo = 120;
    // Makes a kept picture of the screen's size where it has none of that size; whether it made one. Making one takes
    // some 2.5 ms of a core, the device's new pages and their clear, so a picture made again after it was let go of
    // is made on a frame that does not draw over it, one a frame, and used from the next: the frame that keeps a
    // picture anew draws more than the whole frame already. A first picture, or one of a new size, is made where it
    // is first used.
    bool MakePicture(std::unique_ptr<GpuTexture>& picture, Vec2& size);
    // Whether a picture was made on this frame.
    bool _pictureMade = false;

    // A scene that has just come shows on the first frame that has all its pictures: until then, for a second at most,
    // the picture kept shows the last frame of the scene before (or of the curtain over it), while the new scene's
    // large pictures are read aside and uploaded, one a frame. A picture that comes later within a scene is drawn
    // once it is there, as ever. And a frame that uploads a large picture (some 6 to 16 ms on the software
    // rasteriser), or gives the device a million pixels or more since the last frame (a new screen's atlas page of
    // 2048 by 628 takes 5 to 7 ms), leaves its drawing to the next one, so that no frame pays for both; never two
    // frames in a row. The pixels of a texture made empty for a picture's bands count as given: the device clears
    // them all as it makes it, as it clears the textures made for cameras.
    bool HoldsTheLastFrame(const PictureAllowance& allowance, bool whole);

    // A frame whose step loaded a scene that replaces the others (the world's load and its panels' Starts take 6 to
    // 8 ms) keeps the last frame and uploads nothing: the new scene's first uploads, and the rasteriser's release of
    // the drawings that held the scene gone (GlGpu::ReleaseDrawings, at the first texture made after a large
    // deletion), fall on the next frame, which draws nothing either while a large picture is still left out.
    bool SceneLoadedSinceLastFrame();

    static constexpr std::chrono::milliseconds kLongestHold{1000};
    // In pixels: a screen's at 1280x720.
    static constexpr int kLargeTarget = 1280 * 720;
    static constexpr uint64_t kManyPixelsGiven = 1'000'000;
    // At most so many rectangles are drawn over a kept picture, and at most so many batches in all.
    static constexpr size_t kMostRects = 16;
    static constexpr size_t kMostDraws = 160;
    static constexpr Split kEnd{std::numeric_limits<size_t>::max(), 0};

    // A rectangle drawn over a kept picture, and the first batch drawn over it.
    struct Over {
        Rect rect;
        Split from;
        // Over the second kept picture.
        bool above = false;
    };

    Pass& NextPass(GpuTexture* target, const Rect& viewport, std::optional<Color> clear);

    // Each camera's view is gathered once a frame: the sweep, when there is one, reads what the gathered lists sample.
    // The passes into textures come first, the screen's clear after them: the rasteriser draws a run of passes into
    // one target at a time, so that a clear of the screen before them would be a run of its own.
    void Collect(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst = false);

    // A texture drawn into is drawn as finely as the screen's views show it at the finest, or as it was where they do
    // not show it: a figure's texture of 1920 by 1920 shown at some 540 pixels is drawn into a copy of 640 by 640,
    // with a ninth of the pixels to fill and blend.
    void ShowTexture(RenderTexture& texture) const;

    // A large texture that a camera draws into is made as a large picture is uploaded, taking the frame's turn for
    // it: the device clears all its memory (some 8 to 14 ms for 1920 by 1920 on the software rasteriser), and a
    // frame that waits for no picture leaves its drawing to the next. Smaller ones count their pixels with those
    // given to the device: a story's four stages over a battle, 1.6 million pixels made and cleared in four runs,
    // leave their frame's drawing to the next as an atlas page's upload does.
    GpuTexture& TargetOnGpu(RenderTexture& texture, PictureAllowance* allowance);

    // The same passes with the same pictures draw the same frame. A pass into a texture that changes, in part or
    // wholly (a story's figure coming onto its stage), changes the screen only where quads show the texture; one
    // that adds to a texture without clearing it changes what shows it anywhere, so all is drawn again.
    Damage DamageSinceSent(GpuTexture* screen, bool whole) const;

    // Whether what changed on the device since the last frame was sent leaves that frame's picture as it was: textures
    // made or deleted that none of the frame's batches samples, textures that the last frame did not sample (a
    // popup's atlas page, made for it: the batches that sample it came with it, and differ wholly from what was
    // drawn), and texels written where none of the last frame's quads sampled (a glyph in the atlas's free rows, for
    // a label that shows it now). The quads that show what was written differ from the last frame's, so they are
    // drawn again as any change is. The textures that the frame samples are alive; one made since at the place of
    // one deleted counts as made, and as sampled by the last frame where it sampled the one deleted.
    bool OnlyUnseenTexelsChanged() const;

    // Whether a quad of the last frame sent sampled the texture within `area`, in texture coordinates.
    bool SentSamples(const GpuTexture& texture, const Rect& area) const;
    // Whether a batch of the last frame sent sampled it anywhere.
    bool SentSamplesAny(const GpuTexture& texture) const;
    // Whether a batch of the frame about to be drawn samples it.
    bool SamplesNow(const GpuTexture& texture) const;

    // Where batches came or went beneath a kept picture's split, the numbers of the batches after them name others
    // than when it was kept: the picture is let go of. So it is where a batch whose quads hide what it leaves out
    // changed, or batches came or went before one of those.
    void ForgetReshaped(const Damage& damage);

    // A texture drawn again changes the screen where its quads show it; shown in another texture, it changes all.
    void AddWhereShown(Damage& damage) const;

    bool OnScreen(const Pass& pass) const { return pass.target == _screen; }
    // The batches of a pass that lie beneath a split. A split noted on an earlier frame, or where a quad was in the
    // frame before, may lie past the batches the pass has now: then all of them are beneath it.
    static std::span<const GpuBatch> BatchesBefore(std::span<const GpuBatch> batches, size_t split) {
        return batches.first(std::min(split, batches.size()));
    }

    // Draws over the kept picture when that is cheaper than drawing the changed area from the bottom up: over many
    // small rectangles, or else over fewer larger ones.
    void SendChanges(const Damage& damage);

    // Whether the damage's rectangles cover most of the screen (kMostOfTheScreen) and nothing that shows lies beneath
    // its first batch but the clear: a battle's camera that moves under a story or a notice changes its backdrop and
    // nearly all above it every frame. A kept picture would then hold the clear alone, and a plan over it would copy
    // most of the screen on top of all that the part draws from the bottom up, so the part is drawn from the bottom
    // up without weighing the plans: their bookkeeping of every quad against every rectangle, for each batch that
    // changed, cost the drawing thread more than the part itself spared.
    bool ChangesMostFromTheBottom(const Damage& damage, const std::vector<Rect>& rects) const;
    static constexpr double kMostOfTheScreen = 0.75;

    // Where two things beneath change in turn (the lobby's glow breathes a step every few frames, its character
    // every frame), a picture kept under the later would be drawn anew each time the earlier changes, from the bottom
    // up in all that both reach: a picture is kept under the earliest split that one was kept under of late, and
    // kept again there at once when a change further down (the sky's drift by a pixel) has drawn a frame from the
    // bottom up.
    Split EarliestOfLate(Split first);
    bool KeptOfLate(Split split) const { return _earliest == split && _earliestAge <= kLate; }
    void NoteKept(Split split);
    // Half a second of frames that change.
    static constexpr int kLate = 30;

    static std::vector<Rect> RectsOf(const std::vector<Over>& overs);

    // The second kept picture is kept under the batch that changes after the first kept picture's split and would
    // leave the frame's rectangles the fewest pixels to fill, once it has been that in two frames in a row: under
    // the motes over a popup, under the character's breath on the lobby itself. Only where nothing drawn from it on
    // covers anything: what it holds is then drawn again wherever anything beneath it changes, and nothing beneath
    // it is left out of the damage for a cover drawn over it.
    void ChooseAbove(const Damage& damage, Split from, const std::vector<Rect>& rects);

    // Whether an opaque quad or a clear on the screen is drawn at `split` or after it.
    bool CoversFrom(Split split) const;

    // The second kept picture falls behind wherever something beneath its split changed.
    void MarkStaleAbove(const Damage& damage);

    // Each rectangle is drawn over the first kept picture, or over the second where only what lies from its split
    // on changed in it and that saves drawing what lies between the splits there (WorthAbove).
    std::vector<Over> PlanOver(const std::vector<Rect>& rects, Split from, const Damage& damage);
    std::vector<Over> PlanOver(const std::vector<Rect>& rects, Split from, const Damage& damage,
                               std::optional<Split> above);

    // Where each batch of the screen from `from` on and each of its quads draw, in the screen's pixels, without the
    // quads that opaque ones drawn after them hide (FindSeen): over a panel that fills the screen, or under a popup's
    // window, a rectangle draws only what shows in it, as a whole frame does.
    void FindReaches(Split from);

    // The quads of a pass from `from` on and before `to` that reach into the rectangle, gathered in their order into
    // batches of their own, one for each batch of the pass that has any: each rectangle sends the device only what it
    // draws in, where the whole batch would have all its quads set up again in every rectangle that it reaches into,
    // the lens glow's 448 in each of the lobby's sixteen. Quads that opaque ones drawn after them hide are left out,
    // as a whole frame leaves them out.
    struct Into {
        std::span<const GpuVertex> vertices;
        std::span<const GpuBatch> batches;
        size_t quads = 0;
    };
    Into QuadsInto(size_t pass, const Rect& rect, Split from = {}, Split to = kEnd);

    // Batches that came into the frame (a popup's first frame over the lobby) are drawn over the screen as the last
    // frame left it, where it holds the frame as it stands under them: not where the last frame drew anything from
    // their place on, nor where anything beneath them changed, which are drawn from the bottom up to them first. The
    // lobby beneath is not drawn again nor copied. Done, and true, where that fills fewer pixels than `planned`.
    bool DrawnOverTheScreen(const Damage& damage, Split came, double planned);

    // Where the last frame sent drew on the screen from `from` on: its quads, and the viewports of its clears.
    void AddSentFrom(Split from, std::vector<Rect>& rects) const;

    // The pixels that the batches from `from` on and before `to` fill in the rectangles, as FillOver counts them; the
    // clear of the pass of `from` with them only from the bottom up.
    double FillBetween(const std::vector<Rect>& rects, Split from, Split to, bool fromBottom) const;

    // Draws in the rectangle what lies on the screen before `to`, from the bottom up with the clears.
    void DrawUnderFromBottom(const Rect& rect, Split to);

    // The pixels that the rectangles drawn over the kept pictures fill, and the frame drawn from the bottom up in
    // `area`: the rectangles are drawn over the kept picture only where they fill fewer. Each rectangle is copied
    // whole, and then what lies from the split on is drawn in it, so that only what lies beneath the split is saved.
    // A camera's move changes the frame from its first batches on, and there a rectangle as large as the screen
    // fills a screen more than the frame itself; where the change begins above the sky and the room, the copy takes
    // the place of all that they fill. The clears count for a quarter of a pixel each, the cost of a flat fill
    // against art sampled and written.
    struct Fill {
        double over = 0;
        double fromBottom = 0;
    };
    Fill FillOver(const std::vector<Over>& overs, const Rect& area);

    // The rectangles to draw over the kept pictures, and what they cost: the pixels they fill, and the quads they
    // send, which the device shades and sorts into its tiles on the drawing thread whatever part of them the
    // rectangle shows. On the software rasteriser a quad sent costs about what 35 pixels filled do (the lobby at
    // rest on one thread: some 0.4 microseconds a quad against 12 nanoseconds a pixel).
    struct Plan {
        std::vector<Over> overs;
        Fill fill;
        size_t draws = 0;
        size_t quads = 0;
        double cost = 0;
        bool Worth() const { return !overs.empty() && draws <= kMostDraws; }
    };
    static constexpr double kPixelsPerQuad = 35;

    // The rectangles as they follow what changed, and then joined, half of them at a time, those that waste the
    // least first: of these the one that costs the least within the most draws.
    Plan CheapestPlan(const std::vector<Rect>& rects, Split from, const Damage& damage);
    Plan PlanOf(std::vector<Over> overs, const Rect& area);

    // The quads that a frame drawn from the bottom up sends: all that show.
    size_t SeenQuads() const;

    // Draws the frame as it stands under `split` into the kept picture: the passes on the screen before it, and the
    // batches of its own pass before it over that pass's clear, without the quads and clears that opaque quads
    // beneath the split hide, as a whole frame leaves them out. A battle under a story's backdrop made the frame
    // that keeps the picture fill 5.1 million pixels into it, more than the whole frame's 3.6, where it now fills
    // 2.6.
    void KeepUnder(Split split, const Damage& damage);
    // What the frame beneath the split fills as KeepUnder draws it, with its hidden quads found; the clear counted as
    // FillOver counts it. A frame that keeps a picture anew draws its rectangles over it on top: it does so only
    // where all that fills no more than the whole frame and the copy of the rectangles, and else draws the part from
    // the bottom up. What lies beneath the split and opaque quads above it hide is drawn into the kept picture: the
    // lobby's button under a press drew 6.0 million pixels in keeping its picture where the whole frame drew 4.3.
    double KeepingFill(Split split, const Damage& damage);
    // The quads and clears beneath the split hidden by opaque quads drawn beneath it, and by those of the batches
    // from the split on that did not change on this frame (a popup's window over the lobby): the kept picture leaves
    // out what they hide, as the whole frame does, and holds the frame under its split only while they stand, so it
    // is let go of once one of them changes (ForgetReshaped). Covers that change on the frame that keeps the picture,
    // as a window that slides in, are not counted. Those that hide something the others do not are `_keptCovers`.
    void FindHiddenBeneath(Split split, const Damage& damage);
    std::vector<Split> _keptCovers;
    std::vector<Split> _changedFrom;
    std::vector<std::vector<GpuBatch>> _coverBatches;
    size_t _beneathPasses = 0;

    // Copies the rectangles from the kept pictures, then draws over each what reaches into it from its split on. The
    // passes into textures are as they were, so their textures hold what they drew.
    void SendOver(const std::vector<Over>& overs);

    // Whether drawing the rectangle over the second kept picture saves pixels: what lies between the splits in it,
    // against half the cost of drawing the second again where it is behind there, once, which a mote that drifts
    // into it wins back within two frames.
    bool WorthAbove(const Rect& rect, Split from, Split above, bool drawn);

    static double PixelsOf(const Rect& rect) { return rect.IsEmpty() ? 0.0 : double{rect.Size().x} * rect.Size().y; }

    // The pixels that the batches from `from` on and before `to` fill in the rectangle, each as though it filled all
    // that it reaches.
    double PixelsBetween(const Rect& rect, Split from, Split to) const;

    // With the quads that those draws send added to `quads`.
    size_t DrawsBetween(const Rect& rect, Split from, Split to, size_t& quads);

    // Draws into `target` in the rectangle what lies on the screen from `from` on and before `to`, over a copy of
    // what lies beneath `from`.
    void DrawBetween(GpuTexture* target, const Rect& rect, Split from, Split to);

    // Draws the second kept picture again in the tiles that the rectangles drawn over it need and that fell behind:
    // a copy of the first, and what lies between the two splits over it.
    void BringAboveUpToDate(const std::vector<Over>& overs);

    // The rectangles of a kept picture, drawn on `target` as opaque quads that sample it texel for pixel: one draw
    // in the run of the screen's passes, where a copy from one target to another would end that run and wait for all
    // that was drawn before it.
    void DrawUnder(GpuTexture* picture, GpuTexture* target, const std::vector<Rect>& rects);

    void Send(const std::optional<Rect>& area);

    // A pass into a texture that would draw what the texture holds already (the same pass as the last drawn into it,
    // over pictures that have not changed since) leaves it as it is: the rasteriser draws each target's passes as a
    // run of their own, and the first batch of the screen that samples a texture just drawn waits for them all.
    void DrawIntoTexture(const Pass& pass);

    // The screen's passes sample the textures just drawn. The rasteriser would cut the screen's run in two at the
    // first batch that samples one of them and wait there for the textures and the screen's batches before it, then
    // draw the rest as a second run: its threads would meet twice over the screen, and the frame's reading wait for
    // the second. Waiting for the textures' runs alone before the screen's is the same wait, and the screen one run.
    void FinishTextures();

    // Only a pass that clears what it draws over: one that adds to what the texture held draws another picture each
    // time. The textures sampled are those of the batches, which are alive, once the batches are found the same.
    bool HoldsAlready(const Pass& pass) const;

    // Forgets the textures that the frame drew nothing into, whose names may come again for others.
    void ForgetOtherTextures();

    // The damage without what the frame hides: a quad that changed under an opaque popup's window, where it is now
    // and where it was, changes nothing on the screen. Left out, the frame that changed only there is not drawn, and
    // the frame sent stays the one to compare with, so that what comes out from under the cover later is drawn then.
    // A quad partly hidden is drawn again only beside the straight covers over it. A rectangle drawn over the kept
    // picture copies what it holds beneath its split, as it was drawn: a change beneath the split is left out or
    // trimmed only by what is drawn beneath the split.
    Damage SeenDamage(const Damage& damage);

    // The pass's place among those on the screen.
    size_t ScreenPassOf(size_t pass) const;

    // Finds the quads on the screen that opaque ones drawn later hide, and tells the art what the frame draws of it;
    // says whether some art came out from under a cover with fewer levels than its draws sample.
    bool FindSeen(std::span<HiddenQuads::Probe> probes = {});

    // Draws every pass, those on the screen without the quads that opaque ones drawn later hide, as FindSeen found.
    void SendSeen(const std::optional<Rect>& area);

    // The textures that some batch of the frame samples.
    void FindSampled();

    void Record();

    // The kept picture holds the frame under this split.
    struct Kept {
        Split split;
        // The batches from the split on whose opaque quads hide what the picture leaves out.
        std::vector<Split> covers;
    };

    std::vector<std::unique_ptr<Pass>> _passes;
    size_t _used = 0;
    // What the passes on the screen draw into: the window where none.
    GpuTexture* _screen = nullptr;
    std::vector<PassOnTarget> _onScreen;
    HiddenQuads _hidden;
    // The places where quads that changed were, tested against what the frame draws over them, and the probe of each
    // rectangle of damage that has one.
    std::vector<HiddenQuads::Probe> _probes;
    std::vector<size_t> _probeOf;
    // The same beneath the kept picture's split, tested against what is drawn beneath it.
    std::vector<PassOnTarget> _beneath;
    HiddenQuads _hiddenBeneath;
    std::vector<HiddenQuads::Probe> _probesBeneath;
    static constexpr size_t kNoProbe = std::numeric_limits<size_t>::max();
    std::unordered_set<const GpuTexture*> _sampled;
    SentFrame _sent;
    // What was last drawn into each texture that a pass of the last frames drew, with what the textures it sampled
    // and the texture itself held then (their stamps).
    struct DrawnInto {
        SentPass pass;
        uint64_t stamp = 0;
        std::vector<std::pair<const GpuTexture*, uint64_t>> sampled;
    };
    std::unordered_map<const GpuTexture*, DrawnInto> _drawnInto;
    // Whether a pass drew into a texture since the device last finished its work.
    bool _texturesDrawn = false;
    int _sceneShown = 0;
    // The scenes loaded by the last frame.
    int _scenesLoaded = 0;
    std::optional<std::chrono::steady_clock::time_point> _heldSince;
    bool _heldForUpload = false;
    // The device's count of pixels given and cleared at the end of the last frame.
    uint64_t _pixelsGiven = 0;
    // The pixels of the textures made for cameras on this frame.
    uint64_t _targetPixelsMade = 0;
    FrameChange _change;
    // The frame as it stands under the kept split, and its size.
    std::unique_ptr<GpuTexture> _under;
    Vec2 _underSize{0};
    // The frames since the first and the second kept pictures were last under a split.
    int _framesUnkept = 0;
    int _framesWithoutAbove = 0;
    // Whether the first kept picture was let go of and is not made yet.
    bool _underLetGo = false;
    std::vector<GpuVertex> _underQuads;
    // For each pass, its batches from the split on with where they draw.
    struct Reach {
        GpuBatch seen;
        Rect area;
        // The batch of the pass that it is a piece of.
        size_t batch = 0;
        // Where each of its quads draws, from here on in _quadAreas.
        size_t areas = 0;
    };
    std::vector<std::vector<Reach>> _reaches;
    std::vector<Rect> _quadAreas;
    std::vector<GpuBatch> _into;
    std::vector<GpuVertex> _intoVertices;
    std::optional<Kept> _kept;
    // Where the frame before would have kept its picture.
    std::optional<Split> _candidate;
    // The earliest split that a picture was kept under, and how many frames with changes have gone since it was.
    std::optional<Split> _earliest;
    int _earliestAge = 0;
    // A second kept picture, of the frame under a later split: the last batch that changes, as the motes that drift
    // over a popup, whose rectangles then draw that batch alone, where over the first kept picture they would draw
    // again all that the popup draws there. It holds the screen's size (3.7 MB at 1280x720) while a screen uses it
    // (LetGoOfUnusedPictures), and is drawn again a tile at a time where a rectangle needs it and it fell behind.
    struct Above {
        std::optional<Split> split;
        // The last batch that differed in the frame before.
        std::optional<Split> candidate;
        std::unique_ptr<GpuTexture> picture;
        Vec2 size{0};
        // Whether the picture was let go of and is not made yet.
        bool letGo = false;
        StaleArea stale;
    };
    Above _above;
    std::vector<Rect> _copied;
    std::vector<Split> _changedSplits;
    // Where the screen does not hold the frame under batches that came, and where they and that draw.
    std::vector<Rect> _stale;
    std::vector<Rect> _fresh;
};

}  // namespace corvane
