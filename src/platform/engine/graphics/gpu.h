// All that the engine asks of a graphics device. The back end implements it. Colours are premultiplied throughout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/graphics/gpu_types.h"

namespace corvane {

class GpuTexture {
public:
    virtual ~GpuTexture() = default;
    // `rows` is as wide as the texture; `changed`, in texels from the top left, holds every texel that they change
    // (the rest of them are written as they were).
    virtual void WriteRows(const Bitmap& rows, int firstRow, const Rect& changed) = 0;
    // The same for a texture of coverage (Gpu::CreateCoverage): a byte a texel, rows as wide as the texture.
    virtual void WriteCoverage(std::span<const uint8_t> rows, int firstRow, const Rect& changed) = 0;
    // Where the texture changed since the device's count of changes (Gpu::Changes) stood at `changes`, in texture
    // coordinates with the texels beside it that a filtered sample reads, when nothing but writes of rows changed it
    // since; none when it was made, drawn or copied into since, or its writes since are no longer known.
    virtual std::optional<Rect> WrittenSince(uint64_t) const { return std::nullopt; }
    // What its levels take of the device's memory.
    virtual size_t Bytes() const { return 0; }
    virtual int LevelCount() const { return 1; }
    // The device's count of changes (Gpu::Changes) when the texture last changed: while it stays, so do its pixels.
    virtual uint64_t Stamp() const = 0;
};

// How a target is sampled: filtered as art is, or texel for texel, for a picture that is only ever copied to the
// same place of another of its size.
enum class Sampling { Filtered, Nearest };

struct GpuPass {
    // None stands for the window.
    GpuTexture* target = nullptr;
    // In pixels from the bottom left.
    Rect viewport;
    std::optional<Color> clear;
    // Four for each quad.
    std::span<const GpuVertex> vertices;
    std::span<const GpuBatch> batches;
    // In pixels from the bottom left, as the viewport: the clear and the drawing stay inside it.
    std::optional<Rect> scissor;
};

class Gpu {
public:
    // The window's device, or without a window one that is opened off screen by this call. A checked error if it cannot
    // be.
    static Gpu& Get();

    virtual ~Gpu() = default;
    // The first level is the picture; any others are its mip levels, each half the one before.
    virtual std::unique_ptr<GpuTexture> CreateTexture(std::span<const Bitmap> levels) = 0;
    // A texture of `levels` levels, each half the one before, whose pixels are given later a band of rows at a time
    // (WriteLevel), so that a large picture goes to the device over several frames while others are drawn. Until all
    // are given it is not to be drawn.
    virtual std::unique_ptr<GpuTexture> CreateUnfilled(int width, int height, int levels) = 0;
    // Gives `rows` rows of one level of such a texture from `firstRow` (counted from the top) on, taken from the rows
    // of `pixels` from `fromRow` on: the whole level (`fromRow` then `firstRow`), or a band of it.
    virtual void WriteLevel(GpuTexture& texture, int level, const Bitmap& pixels, int fromRow, int firstRow,
                            int rows) = 0;
    // Copies `rows` whole rows of one level of a texture into a level of the same size of such a one, within the
    // device where it can.
    virtual void CopyRows(GpuTexture& from, int fromLevel, GpuTexture& to, int toLevel, int firstRow, int rows) = 0;
    // A texture of one channel that draws each texel as white covering as much as it says: what a page of glyphs
    // needs, in a quarter of the memory of one of four channels. Its rows are given with WriteCoverage before it is
    // drawn.
    virtual std::unique_ptr<GpuTexture> CreateCoverage(int width, int height) = 0;
    // A transparent texture that passes can draw into.
    virtual std::unique_ptr<GpuTexture> CreateTarget(int width, int height, Sampling sampling) = 0;
    virtual void Draw(const GpuPass& pass) = 0;
    virtual Bitmap Read(GpuTexture& target) = 0;
    // A texture of at most `most` levels of another from `first` on, copied within the device where it can, without
    // reading them back and giving them again; none where the texture has no level `first`.
    virtual std::unique_ptr<GpuTexture> CopyLevels(GpuTexture& texture, int first, int most) = 0;
    // A rectangle of a target, in whole pixels from the bottom left, top row first as the whole is read.
    virtual Bitmap Read(GpuTexture& target, const Rect& area) = 0;
    // The whole of a target into a bitmap of its size, kept by the caller from one reading to the next, so that no
    // memory of a screen's size is made and given back for each.
    virtual void ReadInto(GpuTexture& target, Bitmap& pixels) = 0;
    // A rectangle of a target, as Read gives it, into a kept bitmap made the rectangle's size in the memory it holds.
    virtual void ReadInto(GpuTexture& target, const Rect& area, Bitmap& pixels) = 0;
    // Counts what changes the textures: their making, writing, deleting and every pass drawn into one. The same passes
    // between two equal counts draw the same picture.
    virtual uint64_t Changes() const = 0;
    // The pixels given to the device so far, in the levels of the textures made and copied: what uploads cost it.
    virtual uint64_t PixelsGiven() const = 0;
    // The pixels of the textures made empty so far (CreateUnfilled), in all their levels: the device takes their
    // memory and clears it, which costs a software rasteriser about what giving them would (the monsters' page of
    // 2048 by 1808 with its levels, 13 to 16 ms of the drawing thread on a loaded machine).
    virtual uint64_t PixelsCleared() const = 0;
    // Copies a rectangle, in pixels from the bottom left, from one target to the same place in another of its size, or
    // in the window where `to` is none.
    virtual void Copy(GpuTexture& from, GpuTexture* to, const Rect& area) = 0;
    // Copies a target of the window's size to the window.
    virtual void Show(GpuTexture& picture) = 0;
    // Hands what was drawn for the window to the device before the window shows it.
    virtual void EndFrame() = 0;
    // Waits until the device has drawn all that it was given.
    virtual void Finish() = 0;
    // Gives back now the memory of the textures let go of since the device last made, drew or copied one, as the next
    // of those calls would: for a frame that draws nothing, such as a scene's load, so that the frame after it does
    // not pay for it.
    virtual void GiveBackLetGo() {}
};

}  // namespace corvane
