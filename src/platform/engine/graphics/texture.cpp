#include "platform/engine/graphics/texture.h"

#include <chrono>

#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"

namespace corvane {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;

int ReadBigEndian(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    for (const char byte : bytes.substr(offset, sizeof value)) value = value << 8 | static_cast<uint8_t>(byte);
    return static_cast<int>(value);
}

}  // namespace

Texture::Texture(int width, int height, std::string name) : _name(std::move(name)), _width(width), _height(height) {
    Require(width > 0 && height > 0, "The texture '{}' cannot measure {}x{}", _name, width, height);
}

Texture::~Texture() = default;

Shared<Texture> Texture::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    return FromPng(std::string(bytes), std::string(name));
}

Shared<Texture> Texture::FromPng(std::string bytes, std::string name) {
    Require(bytes.starts_with(kPngSignature) && bytes.size() >= kPngHeightOffset + sizeof(uint32_t),
            "The texture '{}' is not a PNG file", name);
    auto texture = MakeShared<Texture>(ReadBigEndian(bytes, kPngWidthOffset), ReadBigEndian(bytes, kPngHeightOffset),
                                       std::move(name));
    texture->_encoded = std::move(bytes);
    return texture;
}

Shared<Texture> Texture::FromBitmap(Bitmap bitmap, std::string name) {
    auto texture = MakeShared<Texture>(bitmap.Width(), bitmap.Height(), std::move(name));
    texture->_pixels = std::move(bitmap);
    return texture;
}

const Shared<Texture>& Texture::White() {
    static const Shared<Texture> white = FromBitmap(Bitmap(1, 1, Rgba{}), "white");
    return white;
}

Rect Texture::UvOf(const PixelRect& area) const {
    return {Vec2(area.x, area.y) / Size(), Vec2(area.x + area.width, area.y + area.height) / Size()};
}

const Bitmap& Texture::Pixels() {
    if (!_pixels) _pixels = Bitmap::Decode(_encoded);
    return *_pixels;
}

void Texture::PrepareAside() {
    if (_gpu || _prepared.valid() || _encoded.empty()) return;
    _prepared = std::async(std::launch::async, [encoded = _encoded] { return Prepare(Bitmap::Decode(encoded), true); });
}

bool Texture::Ready() const {
    return !_prepared.valid() || _prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Texture::Prepared Texture::Prepare(Bitmap bitmap, bool withCoverage) {
    Prepared prepared{.opaque = bitmap.IsOpaque()};
    if (withCoverage) prepared.coverage = TexelCoverage::Of(bitmap);
    bitmap.Premultiply();
    prepared.premultiplied = std::move(bitmap);
    return prepared;
}

void Texture::Write(const Bitmap& patch, int x, int y) {
    Require(_encoded.empty() && _pixels, "The texture '{}' cannot be written to", _name);
    _pixels->Paste(patch, x, y);
    _firstDirtyRow = _endDirtyRow > _firstDirtyRow ? std::min(_firstDirtyRow, y) : y;
    _endDirtyRow = std::max(_endDirtyRow, y + patch.Height());
}

GpuTexture& Texture::OnGpu() {
    if (!_gpu || _endDirtyRow > _firstDirtyRow) Upload();
    return *_gpu;
}

void Texture::Upload() {
    ++DrawStats::Totals().TextureUploads;
    if (_gpu) {
        Bitmap rows = _pixels->Crop({0, _firstDirtyRow, _width, _endDirtyRow - _firstDirtyRow});
        _opaque = _opaque && rows.IsOpaque();
        rows.Premultiply();
        _gpu->WriteRows(rows, _firstDirtyRow);
    } else {
        Prepared prepared = _prepared.valid()
                                ? _prepared.get()
                                : Prepare(_pixels ? *_pixels : Bitmap::Decode(_encoded), !_encoded.empty());
        _opaque = prepared.opaque;
        _coverage = std::move(prepared.coverage);
        _gpu = Gpu::Get().CreateTexture(prepared.premultiplied, !_encoded.empty());
    }
    _firstDirtyRow = _endDirtyRow = 0;
}

}  // namespace corvane
