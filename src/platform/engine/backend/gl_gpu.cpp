#include "platform/engine/backend/gl_gpu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <GLES3/gl32.h>

#include "platform/base/error.h"
#include "platform/engine/backend/gl_programs.h"
#include "platform/engine/graphics/draw_stats.h"

namespace corvane {
namespace {

constexpr std::array<uint32_t, 6> kQuadCorners{0, 1, 2, 0, 2, 3};

// The software rasteriser compiles code of its own for each kind of drawing the first time it meets it: the program,
// blending or not, and the texture it samples, with mip levels or not, and whether its sides are powers of two. That
// took some milliseconds a kind (half the logo's first frame), which the first frames of the logo and of the screens
// after it paid. These are the kinds that every screen of the game draws: art with its mip levels, of any sides,
// drawn at its own size (FullSize) or smaller, blended or solid; pictures made in memory and render textures, without
// levels; the white pixel that plain shapes are drawn with; and the screen's kept picture, copied texel for pixel.
struct DrawingKind {
    Shading shading;
    bool opaque;
    int width;
    int height;
    int levels;
    Sampling sampling = Sampling::Filtered;
    // A texture of coverage, one channel read as white of that alpha: the glyph page's.
    bool coverage = false;
};
constexpr int kMeetingSide = 8;
constexpr DrawingKind kDrawingKinds[] = {
    {Shading::Flat, false, 1, 1, 1},
    {Shading::Flat, true, 1, 1, 1},
    {Shading::FullSize, false, 12, 10, 1},
    {Shading::FullSize, false, 16, 16, 1},
    {Shading::FullSize, false, 12, 10, 4},
    {Shading::FullSize, false, 16, 10, 4},
    {Shading::FullSize, false, 16, 16, 4},
    {Shading::FullSize, true, 12, 10, 4},
    {Shading::FullSize, true, 16, 16, 4},
    {Shading::Textured, false, 12, 10, 1},
    {Shading::Textured, false, 16, 16, 1},
    {Shading::Textured, false, 12, 10, 4},
    {Shading::Textured, false, 16, 10, 4},
    {Shading::Textured, false, 16, 16, 4},
    {Shading::Textured, true, 12, 10, 4},
    {Shading::Effects, false, 12, 10, 1},
    {Shading::Effects, false, 16, 16, 1},
    {Shading::Effects, false, 12, 10, 4},
    {Shading::Effects, false, 16, 10, 4},
    {Shading::Effects, false, 16, 16, 4},
    {Shading::FullSize, true, 12, 10, 1, Sampling::Nearest},
    {Shading::FullSize, false, 16, 16, 1, Sampling::Filtered, true},
    {Shading::Textured, false, 16, 16, 1, Sampling::Filtered, true},
    {Shading::Effects, false, 16, 16, 1, Sampling::Filtered, true},
};
constexpr float kNoClipHalfSize = 1e6f;
constexpr float kHardEdgePixels = 0.01f;
// Deleting at least this much makes the rasteriser let go of the drawings it keeps at once (GlGpu::ReleaseDrawings).
constexpr size_t kReleaseDrawingsFrom = size_t{1} << 20;
// The most drawings the rasteriser keeps: with as many in work, the next waits for the first to be done, at one
// thread as at fifteen.
constexpr int kMostKeptDrawings = 64;
// Drawings beyond those that the runs' fences count, for work the rasteriser may cut into drawings of its own.
constexpr int kUnmarkedDrawings = 2;
// The most quads drawn over one another into one tile of the rasteriser's by a release, some 0.1 ms each, that the
// drawings after them are handed over behind, a few hundredths of a millisecond each.
constexpr int kLongestDrawingLayers = 256;

struct GlNames {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    size_t bytes = 0;
};

// The fences the device marks, as the textures see them. The rasteriser ends a drawing of its own accord where a
// texture that the drawing samples or draws into is written (and where the target drawn into changes, or one is read
// back); the fence it ends it with is its own, and is freed by its own last hold, which may go while its thread still
// holds the fence. So before such a write the device marks a fence of its own where something was drawn since the
// last (`hold`), and a texture keeps the count of the marks when it was last used, to know whether the drawing
// pending uses it.
struct GlMarks {
    uint64_t count = 0;
    bool drawnSince = false;
    std::function<void()> hold;

    void BeforeWriting(uint64_t usedAt) const {
        if (drawnSince && usedAt == count) hold();
    }
};

class GlTexture : public GpuTexture {
public:
    // A texture may die while the process exits, when GL can no longer be called, so it only hands in its names.
    // A texture of coverage has one channel, which each of the four that the shaders read takes: white covering as
    // much as it says, premultiplied.
    GlTexture(int width, int height, int levels, std::vector<GlNames>& discarded, uint64_t& changes, GlMarks& marks,
              bool coverage = false)
        : Width(width),
          Height(height),
          Levels(levels),
          Coverage(coverage),
          _discarded(discarded),
          _changes(changes),
          _marks(marks),
          _stamp(changes),
          _mipmapped(levels > 1),
          _usesMipmaps(_mipmapped) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        Require(std::max(width, height) <= largest, "A {}x{} texture is too large for this device", width, height);
        glGenTextures(1, &Names.texture);
        glBindTexture(GL_TEXTURE_2D, Names.texture);
        glTexStorage2D(GL_TEXTURE_2D, levels, coverage ? GL_R8 : GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        if (coverage) {
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    ~GlTexture() override {
        Names.bytes = Bytes();
        _discarded.push_back(Names);
    }

    void WriteRows(const Bitmap& rows, int firstRow, const Rect& changed) override {
        NoteWritten(changed);
        BeforeWriting();
        glBindTexture(GL_TEXTURE_2D, Names.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, Width, rows.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.Data());
    }

    void WriteCoverage(std::span<const uint8_t> rows, int firstRow, const Rect& changed) override {
        NoteWritten(changed);
        BeforeWriting();
        glBindTexture(GL_TEXTURE_2D, Names.texture);
        // Rows of a byte a texel need not start at a multiple of four bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, Width, static_cast<GLsizei>(rows.size() / Width), GL_RED,
                        GL_UNSIGNED_BYTE, rows.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    void NoteWritten(const Rect& changed) {
        _stamp = ++_changes;
        if (_written.size() == kWritesKept) {
            _forgotten = _written.front().first;
            _written.erase(_written.begin());
        }
        // A filtered sample reads the texels beside where it falls: at a texel's edge, the one beyond it.
        const Vec2 size(static_cast<float>(Width), static_cast<float>(Height));
        _written.emplace_back(_stamp, Rect{(changed.min - kTexelsRead) / size, (changed.max + kTexelsRead) / size});
    }

    int LevelCount() const override { return Levels; }

    size_t Bytes() const override {
        size_t bytes = 0;
        for (int level = 0; level < Levels; ++level)
            bytes += size_t{Coverage ? 1U : 4U} * std::max(Width >> level, 1) * std::max(Height >> level, 1);
        return bytes;
    }

    // Art at full size would only ever be sampled from its first level, so it does without the others.
    void Bind(bool repeats, bool usesMipmaps) {
        _usedAt = _marks.count;
        glBindTexture(GL_TEXTURE_2D, Names.texture);
        if (_mipmapped && usesMipmaps != _usesMipmaps) {
            _usesMipmaps = usesMipmaps;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, usesMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        }
        if (repeats == _repeats) return;
        _repeats = repeats;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }

    uint64_t Stamp() const override { return _stamp; }
    // What a pass or a copy into the texture changed.
    void Touch() { _stamp = _made = ++_changes; }
    // A pass or a copy draws into the texture.
    void NoteUsed() { _usedAt = _marks.count; }

    // Before the texture is written or copied from: ends the drawing pending with a fence of the device's where that
    // drawing uses the texture.
    void BeforeWriting() const { _marks.BeforeWriting(_usedAt); }

    std::optional<Rect> WrittenSince(uint64_t changes) const override {
        if (_made > changes || _forgotten > changes || Levels > 1) return std::nullopt;
        std::optional<Rect> written;
        for (const auto& [stamp, texels] : _written) {
            if (stamp > changes) written = written ? written->Union(texels) : texels;
        }
        return written.value_or(Rect{});
    }

    const int Width;
    const int Height;
    const int Levels;
    const bool Coverage;
    GlNames Names;

private:
    std::vector<GlNames>& _discarded;
    uint64_t& _changes;
    GlMarks& _marks;
    // The count of the marks when a pass last sampled the texture or drew into it.
    uint64_t _usedAt = ~uint64_t{0};
    uint64_t _stamp;
    // The last change that was no write of rows (its making, a pass or a copy into it), the last writes with where
    // they changed it, and the latest of those let go of.
    static constexpr size_t kWritesKept = 8;
    static constexpr float kTexelsRead = 1;
    uint64_t _made = _stamp;
    std::vector<std::pair<uint64_t, Rect>> _written;
    uint64_t _forgotten = 0;
    const bool _mipmapped;
    bool _usesMipmaps;
    bool _repeats = true;
};

// Where a pass lands in its framebuffer. Textures have their top row first, so they are drawn upside down.
struct Placement {
    glm::ivec2 origin;
    glm::ivec2 size;
    float ySign;
};

Placement PlacementOf(const GpuPass& pass) {
    const glm::ivec2 low = glm::round(pass.viewport.min);
    const glm::ivec2 high = glm::round(pass.viewport.max);
    if (!pass.target) return {low, high - low, 1};
    return {{low.x, static_cast<GlTexture*>(pass.target)->Height - high.y}, high - low, -1};
}

// A rectangle of the framebuffer, from its bottom left.
struct Box {
    glm::ivec2 origin;
    glm::ivec2 size;

    Box Intersection(const Box& other) const {
        const glm::ivec2 low = glm::max(origin, other.origin);
        const glm::ivec2 high = glm::min(origin + size, other.origin + other.size);
        return {low, glm::max(high - low, glm::ivec2(0))};
    }
};

// A rectangle in pixels from the bottom left, in whole pixels that hold all of it, where the target's framebuffer has
// it.
Box BoxIn(const GpuTexture* target, const Rect& area) {
    const glm::ivec2 low = glm::floor(area.min);
    const glm::ivec2 high = glm::ceil(area.max);
    const glm::ivec2 size = glm::max(high - low, glm::ivec2(0));
    if (!target) return Box{low, size};
    return Box{{low.x, static_cast<const GlTexture*>(target)->Height - high.y}, size};
}

std::optional<Box> ScissorOf(const GpuPass& pass) {
    if (!pass.scissor) return std::nullopt;
    return BoxIn(pass.target, *pass.scissor);
}

void SetScissor(const Box& box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.origin.x, box.origin.y, box.size.x, box.size.y);
}

void SetClip(const GlProgram& program, const std::optional<SoftClip>& clip, const Placement& placement) {
    if (!clip) {
        glUniform4f(program.clipBox, 0, 0, kNoClipHalfSize, kNoClipHalfSize);
        glUniform2f(program.clipSlope, 1, 1);
        return;
    }
    const Vec2 toPixels = Vec2(placement.size) * 0.5f;
    const Vec2 center = Vec2(placement.origin) + (clip->area.Center() * Vec2(1, placement.ySign) + 1.0f) * toPixels;
    const Vec2 halfSize = clip->area.Size() * 0.5f * toPixels;
    const Vec2 slope = 1.0f / glm::max(clip->softness * toPixels, kHardEdgePixels);
    glUniform4f(program.clipBox, center.x, center.y, halfSize.x, halfSize.y);
    glUniform2f(program.clipSlope, slope.x, slope.y);
}

void DescribeAttribute(GlAttribute attribute, int components, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, type, type != GL_FLOAT, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
}

class GlGpu : public Gpu {
public:
    GlGpu() {
        _marks.hold = [this] { HoldDrawn(); };
        std::array<GLuint, 2> buffers{};
        glGenBuffers(buffers.size(), buffers.data());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        DescribeAttribute(kGlPosition, 4, GL_FLOAT, offsetof(GpuVertex, position));
        DescribeAttribute(kGlUv, 2, GL_FLOAT, offsetof(GpuVertex, uv));
        DescribeAttribute(kGlColor, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, color));
        DescribeAttribute(kGlEffects, 2, GL_UNSIGNED_BYTE, offsetof(GpuVertex, grey));
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        _copiesWithin = major > 3 || (major == 3 && minor >= 2);
        const char* threads = std::getenv("LP_NUM_THREADS");
        _drawsAside = !threads || std::atoi(threads) != 0;
        MeetDrawingKinds();
    }

    // The levels come made: the rasteriser would build them on the drawing thread, and its first building of each
    // size and kind compiles code of its own for a tenth of a second.
    std::unique_ptr<GpuTexture> CreateTexture(std::span<const Bitmap> levels) override {
        DeleteDiscarded();
        ++_changes;
        const Bitmap& picture = levels.front();
        auto texture = std::make_unique<GlTexture>(picture.Width(), picture.Height(), static_cast<int>(levels.size()),
                                                   _discarded, _changes, _marks);
        for (size_t level = 0; level < levels.size(); ++level) {
            const Bitmap& pixels = levels[level];
            _pixelsGiven += size_t{1} * pixels.Width() * pixels.Height();
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, pixels.Width(), pixels.Height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels.Data());
        }
        return texture;
    }

    std::unique_ptr<GpuTexture> CreateUnfilled(int width, int height, int levels) override {
        DeleteDiscarded();
        ++_changes;
        for (int level = 0; level < levels; ++level)
            _pixelsCleared += size_t{1} * std::max(width >> level, 1) * std::max(height >> level, 1);
        return std::make_unique<GlTexture>(width, height, levels, _discarded, _changes, _marks);
    }

    std::unique_ptr<GpuTexture> CreateCoverage(int width, int height) override {
        DeleteDiscarded();
        ++_changes;
        return std::make_unique<GlTexture>(width, height, 1, _discarded, _changes, _marks, true);
    }

    void WriteLevel(GpuTexture& texture, int level, const Bitmap& pixels, int fromRow, int firstRow,
                    int rows) override {
        auto& to = static_cast<GlTexture&>(texture);
        to.BeforeWriting();
        to.Touch();
        _pixelsGiven += size_t{1} * pixels.Width() * rows;
        glBindTexture(GL_TEXTURE_2D, to.Names.texture);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, pixels.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.Data() + static_cast<size_t>(fromRow) * pixels.Width());
    }

    void CopyRows(GpuTexture& from, int fromLevel, GpuTexture& to, int toLevel, int firstRow, int rows) override {
        const auto& source = static_cast<GlTexture&>(from);
        auto& copy = static_cast<GlTexture&>(to);
        const int width = std::max(copy.Width >> toLevel, 1);
        _run.reset();
        copy.Touch();
        _pixelsGiven += size_t{1} * width * rows;
        if (_copiesWithin) {
            source.BeforeWriting();
            copy.BeforeWriting();
            glCopyImageSubData(source.Names.texture, GL_TEXTURE_2D, fromLevel, 0, firstRow, 0, copy.Names.texture,
                               GL_TEXTURE_2D, toLevel, 0, firstRow, 0, width, rows, 1);
            return;
        }
        // Reading through a framebuffer of its own changes the target drawn into.
        HoldDrawn();
        Bitmap band(width, rows);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.Names.texture, fromLevel);
        glReadPixels(0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.Data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glBindTexture(GL_TEXTURE_2D, copy.Names.texture);
        glTexSubImage2D(GL_TEXTURE_2D, toLevel, 0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.Data());
    }

    std::unique_ptr<GpuTexture> CreateTarget(int width, int height, Sampling sampling) override {
        DeleteDiscarded();
        // Its clearing changes the target drawn into.
        EndRun();
        ++_changes;
        auto target = std::make_unique<GlTexture>(width, height, 1, _discarded, _changes, _marks);
        glGenFramebuffers(1, &target->Names.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target->Names.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->Names.texture, 0);
        if (sampling == Sampling::Nearest) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        Require(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
                "This device cannot draw into a {}x{} texture", width, height);
        Clear(Color::Clear(), {{0, 0}, {width, height}});
        _marks.drawnSince = true;
        StartRun(target.get());
        return target;
    }

    void Draw(const GpuPass& pass) override {
        DeleteDiscarded();
        if (pass.target) static_cast<GlTexture*>(pass.target)->Touch();
        if (pass.clear || !pass.batches.empty()) StartRun(pass.target);
        Send(pass);
    }

    Bitmap Read(GpuTexture& target) override {
        const auto& texture = static_cast<GlTexture&>(target);
        return Read(target, Rect{{0, 0}, {texture.Width, texture.Height}});
    }

    Bitmap Read(GpuTexture& target, const Rect& area) override {
        Bitmap bitmap;
        ReadInto(target, area, bitmap);
        return bitmap;
    }

    std::unique_ptr<GpuTexture> CopyLevels(GpuTexture& texture, int first, int most) override {
        const auto& from = static_cast<GlTexture&>(texture);
        const int levels = std::min(from.Levels - first, most);
        if (first < 0 || levels <= 0) return nullptr;
        EndRun();
        if (!_copiesWithin) return CreateTexture(ReadBack(from, first, levels));
        DeleteDiscarded();
        ++_changes;
        const int width = std::max(from.Width >> first, 1);
        const int height = std::max(from.Height >> first, 1);
        auto copy = std::make_unique<GlTexture>(width, height, levels, _discarded, _changes, _marks);
        for (int level = 0; level < levels; ++level) {
            _pixelsGiven += size_t{1} * std::max(width >> level, 1) * std::max(height >> level, 1);
            glCopyImageSubData(from.Names.texture, GL_TEXTURE_2D, first + level, 0, 0, 0, copy->Names.texture,
                               GL_TEXTURE_2D, level, 0, 0, 0, std::max(width >> level, 1), std::max(height >> level, 1),
                               1);
        }
        return copy;
    }

    void ReadInto(GpuTexture& target, Bitmap& pixels) override {
        const auto& texture = static_cast<GlTexture&>(target);
        pixels.Reshape(texture.Width, texture.Height);
        EndRun();
        ReadBox(texture, {{0, 0}, {texture.Width, texture.Height}}, pixels);
    }

    void ReadInto(GpuTexture& target, const Rect& area, Bitmap& pixels) override {
        const auto& texture = static_cast<GlTexture&>(target);
        const Box box = BoxIn(&target, area).Intersection({{0, 0}, {texture.Width, texture.Height}});
        pixels.Reshape(box.size.x, box.size.y);
        EndRun();
        ReadBox(texture, box, pixels);
    }

    uint64_t Changes() const override { return _changes; }
    uint64_t PixelsGiven() const override { return _pixelsGiven; }
    uint64_t PixelsCleared() const override { return _pixelsCleared; }

    // Textures hold their top row first, the window its bottom row, so a copy into the window turns it over.
    void Copy(GpuTexture& from, GpuTexture* to, const Rect& area) override {
        DeleteDiscarded();
        EndRun();
        CountInWork();
        if (to) static_cast<GlTexture*>(to)->Touch();
        if (to) static_cast<GlTexture*>(to)->NoteUsed();
        const Box source = BoxIn(&from, area);
        const Box target = BoxIn(to, area);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GlTexture&>(from).Names.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? static_cast<GlTexture*>(to)->Names.framebuffer : 0);
        const glm::ivec2 sourceEnd = source.origin + source.size;
        const glm::ivec2 targetEnd = target.origin + target.size;
        const int targetLow = to ? target.origin.y : targetEnd.y;
        const int targetHigh = to ? targetEnd.y : target.origin.y;
        glBlitFramebuffer(source.origin.x, source.origin.y, sourceEnd.x, sourceEnd.y, target.origin.x, targetLow,
                          targetEnd.x, targetHigh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _marks.drawnSince = true;
        _inWork.push_back(MarkFence());
    }

    // Textures hold their top row first, the window its bottom row.
    void Show(GpuTexture& picture) override {
        const auto& texture = static_cast<GlTexture&>(picture);
        Copy(picture, nullptr, Rect{{0, 0}, {texture.Width, texture.Height}});
    }

    void EndFrame() override { EndRun(); }

    void Finish() override {
        EndRun();
        glFinish();
        AllDone();
    }

    void GiveBackLetGo() override { DeleteDiscarded(); }

private:
    // A pass as it stands, counted in no run of the game's.
    void Send(const GpuPass& pass) {
        const Placement placement = PlacementOf(pass);
        glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? static_cast<GlTexture*>(pass.target)->Names.framebuffer : 0);
        glViewport(placement.origin.x, placement.origin.y, placement.size.x, placement.size.y);
        const Box whole{placement.origin, placement.size};
        const std::optional<Box> scissor = ScissorOf(pass);
        if (pass.clear || !pass.batches.empty()) {
            _marks.drawnSince = true;
            if (pass.target) static_cast<GlTexture*>(pass.target)->NoteUsed();
        }
        if (pass.clear) Clear(*pass.clear, scissor ? whole.Intersection(*scissor) : whole);
        if (pass.batches.empty()) return;
        if (scissor) SetScissor(*scissor);

        ReserveIndices(pass.vertices.size() / 4);
        glBufferData(GL_ARRAY_BUFFER, pass.vertices.size_bytes(), pass.vertices.data(), GL_STREAM_DRAW);
        for (const GpuBatch& batch : pass.batches) {
            // A texture cannot be shown inside itself.
            if (batch.texture != pass.target) DrawBatch(batch, placement);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // Draws a quad of each kind that the screens draw into a texture of a few pixels, as the device opens, so that
    // the rasteriser's code for each is made here and not in the first frames of the screens.
    void MeetDrawingKinds() {
        const std::unique_ptr<GpuTexture> target = CreateTarget(kMeetingSide, kMeetingSide, Sampling::Filtered);
        std::vector<std::unique_ptr<GpuTexture>> textures;
        const std::array quad = WholeViewportQuad();
        for (const DrawingKind& kind : kDrawingKinds) {
            std::vector<Bitmap> levels{Bitmap(kind.width, kind.height, Rgba{255, 255, 255, 255})};
            while (static_cast<int>(levels.size()) < kind.levels) levels.push_back(levels.back().Halved());
            if (kind.sampling == Sampling::Nearest) {
                textures.push_back(CreateTarget(kind.width, kind.height, kind.sampling));
            } else if (kind.coverage) {
                textures.push_back(CreateCoverage(kind.width, kind.height));
            } else {
                textures.push_back(CreateTexture(levels));
            }
            const GpuBatch batch{
                .texture = textures.back().get(), .shading = kind.shading, .opaque = kind.opaque, .quadCount = 1};
            Draw({target.get(), {{0, 0}, {kMeetingSide, kMeetingSide}}, std::nullopt, quad, {&batch, 1}});
        }
        EndRun();
        glFinish();
    }

    // Where the device cannot copy within itself (before ES 3.2), the levels go through the processor's memory.
    static std::vector<Bitmap> ReadBack(const GlTexture& texture, int first, int count) {
        std::vector<Bitmap> levels;
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (int level = first; level < first + count; ++level) {
            Bitmap& pixels =
                levels.emplace_back(std::max(texture.Width >> level, 1), std::max(texture.Height >> level, 1));
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Names.texture, level);
            glReadPixels(0, 0, pixels.Width(), pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return levels;
    }

    static void ReadBox(const GlTexture& texture, const Box& box, Bitmap& pixels) {
        if (box.size.x == 0 || box.size.y == 0) return;
        glBindFramebuffer(GL_FRAMEBUFFER, texture.Names.framebuffer);
        glReadPixels(box.origin.x, box.origin.y, box.size.x, box.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
    }

    static void Clear(const Color& color, const Box& box) {
        SetScissor(box);
        glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    void DrawBatch(const GpuBatch& batch, const Placement& placement) {
        GlProgram& program = _programs.at(static_cast<size_t>(batch.shading));
        if (program.id == 0) program = GlProgram::Build(batch.shading);
        glUseProgram(program.id);
        glUniform1f(program.ySign, placement.ySign);
        if (batch.shading == Shading::Effects) SetClip(program, batch.clip, placement);
        static_cast<GlTexture*>(batch.texture)->Bind(batch.repeats, batch.shading != Shading::FullSize);
        (batch.opaque ? glDisable : glEnable)(GL_BLEND);
        glDrawElements(GL_TRIANGLES, batch.quadCount * kQuadCorners.size(), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * sizeof kQuadCorners));
    }

    // Counts the runs of work into one target that the device is given, and how many it has in work at once.
    void StartRun(const GpuTexture* target) {
        if (_run == target) return;
        EndRun();
        CountInWork();
        _run = target;
        ++DrawStats::Totals().TargetRuns;
    }

    void ReserveIndices(size_t quads) {
        if (quads <= _indexedQuads) return;
        _indexedQuads = 2 * quads;
        std::vector<uint32_t> indices;
        for (uint32_t quad = 0; quad < _indexedQuads; ++quad) {
            for (const uint32_t corner : kQuadCorners) indices.push_back(4 * quad + corner);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    }

    // Before new memory is taken, so that what a screen let go of is given back first: a scene without frames drawn
    // for a while, such as one played by a script, would otherwise hold on to every texture it has let go of.
    void DeleteDiscarded() {
        if (_discarded.empty()) return;
        ++_changes;
        // A target's framebuffer deleted while drawn into changes the target drawn into at the next pass.
        if (std::ranges::any_of(_discarded, [](const GlNames& names) { return names.framebuffer != 0; })) EndRun();
        size_t bytes = 0;
        for (const GlNames& names : _discarded) {
            glDeleteFramebuffers(1, &names.framebuffer);
            glDeleteTextures(1, &names.texture);
            bytes += names.bytes;
        }
        _discarded.clear();
        if (bytes >= kReleaseDrawingsFrom) ReleaseDrawings();
    }

    // The software rasteriser keeps each drawing it has done (its work into one target, and all that it sampled,
    // deleted or not) until it takes that drawing up again for new work. It keeps as many as it ever had in work at
    // once, up to 64 (a frame with render textures has several in work, the more so on a loaded machine), and always
    // takes up the first that is done, so those after it are seldom taken. A screen let go of at a change of screen
    // stayed in them beside the next screen's pictures, 40 to 70 MB until a frame of many runs took them up, seconds
    // later on a screen that draws little. So once all is done, a drawing that keeps the rasteriser busy goes first,
    // and drawings of one pixel, each into another target, follow it, one for each other drawing it may keep: each
    // finds those before it in work and takes up the next kept drawing. Should the first be done before the last is
    // handed over, the last ones would only take up the first again: then all goes once more behind a first drawing
    // twice as long. The device is left with nothing in work, so that the next run finds a kept drawing done.
    void ReleaseDrawings() {
        if (!_releasing[0]) {
            const Bitmap white(1, 1, Rgba{255, 255, 255, 255});
            _releasingPicture = CreateTexture({&white, 1});
            _releasingLong = CreateTarget(kMeetingSide * 8, kMeetingSide * 8, Sampling::Filtered);
            for (std::unique_ptr<GpuTexture>& target : _releasing) target = CreateTarget(1, 1, Sampling::Nearest);
        }
        EndRun();
        glFinish();
        AllDone();
        const int kept = _drawsAside ? std::min(_mostInWork - 1 + kUnmarkedDrawings, kMostKeptDrawings - 1) : 0;
        const std::array quad = WholeViewportQuad();
        std::vector<GpuVertex> vertices;
        for (int layers = 1 + kept / 2;; layers *= 2) {
            vertices.clear();
            for (int layer = 0; layer < layers; ++layer) vertices.insert(vertices.end(), quad.begin(), quad.end());
            const GpuBatch batch{.texture = _releasingPicture.get(), .quadCount = static_cast<uint32_t>(layers)};
            const int side = kMeetingSide * 8;
            Send({_releasingLong.get(), {{0, 0}, {side, side}}, std::nullopt, vertices, {&batch, 1}});
            const Fence first = MarkFence();
            // The first quad again into a pixel, of one target and then the other, so that each is a drawing of its
            // own.
            for (int drawing = 0; drawing < kept; ++drawing) {
                const auto& target = static_cast<const GlTexture&>(*_releasing[drawing % 2]);
                glBindFramebuffer(GL_FRAMEBUFFER, target.Names.framebuffer);
                glViewport(0, 0, 1, 1);
                glDrawElements(GL_TRIANGLES, kQuadCorners.size(), GL_UNSIGNED_INT, nullptr);
                // Ended as the next changes the target, with a fence of the device's.
                _marks.drawnSince = true;
                _inWork.push_back(MarkFence());
            }
            const bool outlasted = glClientWaitSync(first.passed, 0, 0) == GL_TIMEOUT_EXPIRED;
            _inWork.push_back(first);
            glFinish();
            AllDone();
            if (kept == 0 || outlasted || layers >= kLongestDrawingLayers) break;
        }
        _run.reset();
    }

    // The end of a drawing, asked whether it is passed, and the same end held on to a while longer.
    //
    // The rasteriser's thread signals a fence under the fence's own lock: it counts itself through, wakes those
    // waiting and only then unlocks. A fence asked without waiting answers from that count, without the lock, and the
    // answer "passed" lets go of its hold at once; were that the last hold, the fence would be freed while the thread
    // has yet to unlock it, and the unlock would write zeros into the freed block: the window's heap broke so, rarely,
    // under load. So each fence is held a second time, and that hold goes only once a later fence is passed: the
    // thread signals fences in order, so by then it is through with the earlier one.
    struct Fence {
        GLsync passed = nullptr;
        GLsync held = nullptr;
    };

    Fence MarkFence() {
        ++_marks.count;
        _marks.drawnSince = false;
        // With nothing drawn between them, both mark the same end.
        const GLsync passed = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return {passed, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)};
    }

    // Ends what was drawn since the last fence with one of the device's, before a call that would have the rasteriser
    // end it with its own: so every fence's last hold is the device's. A mark with nothing drawn would end nothing.
    void HoldDrawn() {
        if (_marks.drawnSince) _inWork.push_back(MarkFence());
    }

    // Ends the run drawn now, which the rasteriser draws as a drawing of its own, in work until its fence is passed.
    void EndRun() {
        HoldDrawn();
        _run.reset();
    }

    // Lets go of the fences passed. The rasteriser keeps as many drawings as it had in work at once, and a run that
    // begins while some are in work may be one more.
    void CountInWork() {
        while (!_inWork.empty() && glClientWaitSync(_inWork.front().passed, 0, 0) != GL_TIMEOUT_EXPIRED) LetGoOfFirst();
        _mostInWork = std::max(_mostInWork, static_cast<int>(_inWork.size()) + 1);
    }

    // The oldest fence in work, now passed: the hold on the fence before it goes, its own stays until the next.
    void LetGoOfFirst() {
        const Fence first = _inWork.front();
        _inWork.pop_front();
        glDeleteSync(first.passed);
        if (_lastPassed) glDeleteSync(_lastPassed);
        _lastPassed = first.held;
    }

    // After the device has done all its work; the hold on the last fence stays, as the finish may have answered from
    // its count too.
    void AllDone() {
        while (!_inWork.empty()) LetGoOfFirst();
        _run.reset();
    }

    std::array<GlProgram, 4> _programs;
    // The target of the run drawn now; none after a reading or a copy, which end it.
    std::optional<const GpuTexture*> _run;
    bool _copiesWithin = false;
    // Whether the rasteriser draws on threads of its own, as it does unless told to draw on the calling thread; then it
    // keeps a single drawing, which one drawing takes up.
    bool _drawsAside = true;
    size_t _indexedQuads = 0;
    std::vector<GlNames> _discarded;
    // The fences that end the runs still in work, the oldest first, and the most runs in work at once.
    std::deque<Fence> _inWork;
    int _mostInWork = 1;
    // The second hold on the last fence passed.
    GLsync _lastPassed = nullptr;
    GlMarks _marks;
    uint64_t _changes = 0;
    uint64_t _pixelsGiven = 0;
    uint64_t _pixelsCleared = 0;
    // What ReleaseDrawings draws, made the first time; the targets last, so that they go first.
    std::unique_ptr<GpuTexture> _releasingPicture;
    std::unique_ptr<GpuTexture> _releasingLong;
    std::array<std::unique_ptr<GpuTexture>, 2> _releasing;
};

}  // namespace

std::unique_ptr<Gpu> CreateGlGpu() {
    return std::make_unique<GlGpu>();
}

}  // namespace corvane
