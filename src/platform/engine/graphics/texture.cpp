#include "platform/engine/graphics/texture.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <semaphore>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <utility>

#include <fmt/core.h>

#include "platform/base/log.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/texture_state.h"

namespace corvane {

using namespace pictures;

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;
// Reading a picture takes 50 to 100 ns a pixel on a busy machine: a full-screen layer of 1920 by 1080 100 to 150 ms,
// an interface page of 2048 by 428 near 90 ms, one of 1000 by 200 10 ms. Above this size a picture costs more than a
// frame and is read aside; a panel shows it a few frames later, and a scene that arrives once it is there.
constexpr int kPixelsWorthReadingAside = 400'000;
// Smaller pictures are read aside for their first upload too down to this size (6 to 13 ms on the drawing thread), and
// go up several a frame, within a share of pixels (a few milliseconds), on frames that draw: a crew member's portrait
// of 640 by 512 would take 16 to 33 ms of the frame that opens its panel.
constexpr int kPixelsReadAside = 1 << 17;
// A picture's first level and all its smaller ones.
constexpr int kAllLevels = 1 + kSmallerMipLevels;

// A full-screen picture takes some 16 MB while it is read; a list that readies the layers of a background all at once
// would otherwise hold them all together, on top of what the screen shows.
std::counting_semaphore<> gDecodingSlots(2);
// Reading one holds it twice over for a while (as the file gives it and as the bitmap takes it), some 20 MB for a
// full-screen layer: such large ones are read one at a time, beside smaller ones.
std::binary_semaphore gLargeDecoding(1);
constexpr int kPixelsOfALargeDecoding = 1'000'000;
// Read pictures wait for their upload, one a frame, with their mip levels: a screen that opens with many large ones
// on a slow frame would otherwise hold them all read at once. A worker counts what its picture will hold before it
// reads (the file's pixels and the bitmap they become, 8 bytes a pixel), and waits while that would take the
// pictures read and not yet uploaded past this bound, unless none is; once its levels are made it counts only those,
// and its upload gives them back. Three at a time, with a quarter of a second's wait for a turn, held up to 32 MB at
// once in a window's mixed play, on top of what the screen holds on the GPU.
size_t gBoundInFlight = size_t{16} << 20;
// The wait ends sooner when the drawing thread waits for this very reading, and, so that pictures read for a screen
// that closed before they were drawn hold the others up for a moment only, after this long.
std::chrono::milliseconds gLongestWaitForRoom{1000};
std::mutex gInFlightLock;
std::condition_variable gInFlightChanged;
size_t gInFlight = 0;
size_t gMostInFlight = 0;
constexpr size_t kBytesAPixelWhileRead = 8;

// Readings still going on, so that the program's end waits for them before the decoder is gone: a texture let go of
// does not wait for its reading, which stops as soon as it sees that nobody takes it.
std::atomic<int> gReadings{0};
struct ReadingsAtExit {
    ~ReadingsAtExit() {
        for (int waited = 0; gReadings.load() > 0 && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
} gReadingsAtExit;

// What a first level read in bands may hold ahead of its uploads: a window's frame gives 2 MB of rows, and reading
// is slower than that, so the worker seldom waits. Bands of about 256 KB.
size_t gBoundReadAhead = size_t{2} << 20;
size_t gMostReadAhead = 0;
constexpr int kPixelsABand = 1 << 16;
// A reading that halves its file a band at a time holds the band and the half made of it beside the levels.
constexpr size_t kBytesOfBandsWhileRead = size_t{2} * 4 * kPixelsABand;

// A copy read again goes to the GPU in bands of rows, at most so many pixels a window's frame, while the frames draw
// the copy it replaces: given whole, a full-screen layer with its levels took a frame of its own 8 to 20 ms long on
// the software rasteriser.
constexpr int64_t kPixelsGivenAFrame = int64_t{1} << 19;
// A first upload of more pixels than this, with its levels, goes in such bands too; one of fewer takes 2 to 4 ms.
constexpr int64_t kPixelsWorthBands = int64_t{1} << 20;

int64_t PixelsOf(std::span<const Bitmap> levels) {
    int64_t pixels = 0;
    for (const Bitmap& level : levels) pixels += int64_t{level.Width()} * level.Height();
    return pixels;
}

constexpr int64_t kPixelsClearedAside = 1'000'000;

// Every picture alive, for the inventory; pictures are made on the loading threads too.
std::mutex gAliveLock;
std::unordered_set<const Texture*> gAlive;

// The readings of files by picture, for the tally.
std::mutex gReadingsLock;
std::unordered_map<std::string, Texture::Readings> gReadingsByName;

// Held by a worker while it reads a picture.
struct DecodingSlot {
    explicit DecodingSlot(bool large) : _large(large) {
        if (_large) gLargeDecoding.acquire();
        gDecodingSlots.acquire();
    }
    ~DecodingSlot() {
        gDecodingSlots.release();
        if (_large) gLargeDecoding.release();
    }
    DecodingSlot(const DecodingSlot&) = delete;
    DecodingSlot& operator=(const DecodingSlot&) = delete;

private:
    const bool _large;
};

// How many mip levels art of this size has below its first.
int LevelsBelow(int width, int height) {
    const auto longerSide = static_cast<unsigned>(std::max(width, height));
    return std::min(static_cast<int>(std::bit_width(longerSide)) - 1, kSmallerMipLevels);
}

int LevelsBelow(const Bitmap& top) {
    return LevelsBelow(top.Width(), top.Height());
}

int ReadBigEndian(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    if (offset >= bytes.size()) return 0;  // not a picture: its decoding says so
    for (const char byte : bytes.substr(offset, sizeof value)) value = value << 8 | static_cast<uint8_t>(byte);
    return static_cast<int>(value);
}

}  // namespace

class Texture::RowStream {
public:
    explicit RowStream(size_t bound) : _bound(bound) {}

    // On the worker: waits while the band would take what is read ahead past the bound, unless none is; false once the
    // rows are let go of.
    bool Push(Bitmap band) {
        const size_t bytes = size_t{4} * band.Width() * band.Height();
        {
            std::unique_lock lock(gInFlightLock);
            _changed.wait(lock, [&] { return _held == 0 || _held + bytes <= _bound || abandoned.load(); });
            if (abandoned.load()) return false;
            _bands.push_back(std::move(band));
            _held += bytes;
            gMostReadAhead = std::max(gMostReadAhead, _held);
        }
        _changed.notify_all();
        return true;
    }
    void End(std::exception_ptr failure) {
        {
            const std::scoped_lock lock(gInFlightLock);
            _ended = true;
            _failure = std::move(failure);
        }
        _changed.notify_all();
    }
    // On the drawing thread: the next band, waited for when `wait`; none if none is read yet. A reading that failed
    // throws its error.
    std::optional<Bitmap> Take(bool wait) {
        if (wait) UploadTurn::Wake(awaited);
        std::optional<Bitmap> band;
        {
            std::unique_lock lock(gInFlightLock);
            if (wait) _changed.wait(lock, [&] { return !_bands.empty() || _ended; });
            if (_bands.empty()) {
                if (_failure) std::rethrow_exception(_failure);
                Require(!_ended, "The picture has fewer rows than it says");
                return band;
            }
            band = std::move(_bands.front());
            _bands.pop_front();
            _held -= size_t{4} * band->Width() * band->Height();
        }
        _changed.notify_all();
        return band;
    }
    void Abandon() {
        UploadTurn::Wake(abandoned);
        _changed.notify_all();
    }
    size_t Bound() const { return _bound; }

    std::atomic<bool> abandoned{false};
    std::atomic<bool> awaited{false};

private:
    const size_t _bound;
    // Under gInFlightLock, which the reading's turn takes too.
    std::condition_variable _changed;
    std::deque<Bitmap> _bands;
    size_t _held = 0;
    bool _ended = false;
    std::exception_ptr _failure;
};

Texture::RowsHeld& Texture::RowsHeld::operator=(RowsHeld&& other) noexcept {
    if (this != &other) {
        if (_rows) _rows->Abandon();
        _rows = std::move(other._rows);
    }
    return *this;
}

Texture::RowsHeld::~RowsHeld() {
    if (_rows) _rows->Abandon();
}

Texture::Texture(int width, int height, std::string name) : _name(std::move(name)), _width(width), _height(height) {
    Require(width > 0 && height > 0, "The texture '{}' cannot measure {}x{}", _name, width, height);
    const std::scoped_lock lock(gAliveLock);
    gAlive.insert(this);
}

Texture::~Texture() {
    {
        const std::scoped_lock lock(gAliveLock);
        gAlive.erase(this);
    }
    UploadTurn::Wake(*_abandoned);
    gSampledArt.erase(this);
    gReadingAside.erase(this);
    if (gReadingAgain == this) gReadingAgain = nullptr;
    if (gCopying == this) gCopying = nullptr;
    if (gMakingLeft == this) gMakingLeft = nullptr;
}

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
    _askedFrame = Time::Frame() + 1;
    if (_gpu || _incoming || _prepared.valid() || _encoded.empty()) return;
    _preparedHalvings = KeepsSampledLevels() ? _wantedHalvings : 0;
    _preparedAlone = KeepsSampledLevels() && _preparedHalvings == 0 && _wantedAlone;
    CountReading(false);
    _prepared = PrepareOnWorker(_encoded, _preparedHalvings, _preparedHalvings > 0, _preparedAlone, false, false,
                                _abandoned, _awaited);
    gReadingAside.insert(this);
}

bool Texture::Ready() const {
    _askedFrame = Time::Frame() + 1;
    return !_prepared.valid() || _prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Texture::LetReadingGo() {
    // The worker that may still be reading stops, and drops what it read; a later reading has a flag of its own.
    UploadTurn::Wake(*_abandoned);
    _abandoned = std::make_shared<std::atomic<bool>>(false);
    _awaited = std::make_shared<std::atomic<bool>>(false);
    _prepared = {};
}

bool Texture::IsWorthReadingAside() const {
    return !_encoded.empty() && _width * _height > kPixelsWorthReadingAside;
}

bool Texture::IsReadAside() const {
    return !_encoded.empty() && _width * _height > kPixelsReadAside;
}

Shared<Texture> Texture::ReducedAside(int halvings) const {
    if (_encoded.empty() || halvings <= 0) return nullptr;
    auto reduced = MakeShared<Texture>(std::max(_width >> halvings, 1), std::max(_height >> halvings, 1),
                                       fmt::format("{} at 1/{}", _name, 1 << halvings));
    // Drawn only in the original's place, it is never written to, and views are cut along the original's coverage.
    reduced->CountReading(false);
    reduced->_prepared =
        PrepareOnWorker(_encoded, halvings, false, false, false, false, reduced->_abandoned, reduced->_awaited);
    return reduced;
}

Texture::UploadTurn::UploadTurn(UploadTurn&& other) noexcept : _bytes(std::exchange(other._bytes, 0)) {}

Texture::UploadTurn& Texture::UploadTurn::operator=(UploadTurn&& other) noexcept {
    if (this != &other) {
        Release();
        _bytes = std::exchange(other._bytes, 0);
    }
    return *this;
}

Texture::UploadTurn::~UploadTurn() {
    Release();
}

Texture::UploadTurn Texture::UploadTurn::Await(size_t bytes, const std::atomic<bool>& abandoned,
                                               const std::atomic<bool>& awaited) {
    UploadTurn turn;
    std::unique_lock lock(gInFlightLock);
    gInFlightChanged.wait_for(lock, gLongestWaitForRoom, [&] {
        return gInFlight == 0 || gInFlight + bytes <= gBoundInFlight || abandoned.load() || awaited.load();
    });
    if (abandoned.load()) return turn;
    turn._bytes = bytes;
    gInFlight += bytes;
    gMostInFlight = std::max(gMostInFlight, gInFlight);
    return turn;
}

void Texture::UploadTurn::Keep(size_t bytes) {
    if (bytes >= _bytes) return;
    {
        const std::scoped_lock lock(gInFlightLock);
        gInFlight -= _bytes - bytes;
        _bytes = bytes;
    }
    gInFlightChanged.notify_all();
}

void Texture::UploadTurn::Release() {
    if (_bytes == 0) return;
    {
        const std::scoped_lock lock(gInFlightLock);
        gInFlight -= std::exchange(_bytes, 0);
    }
    gInFlightChanged.notify_all();
}

void Texture::UploadTurn::Wake(std::atomic<bool>& flag) {
    if (flag.exchange(true)) return;
    // Taken and let go, so that a worker between its look at the flag and its wait cannot miss the call.
    { const std::scoped_lock lock(gInFlightLock); }
    gInFlightChanged.notify_all();
}

size_t Texture::SetBoundInFlight(size_t bytes) {
    size_t before = 0;
    {
        const std::scoped_lock lock(gInFlightLock);
        gMostInFlight = gInFlight;
        before = std::exchange(gBoundInFlight, bytes);
    }
    // Readings waiting for room may find it under a higher bound.
    gInFlightChanged.notify_all();
    return before;
}

std::chrono::milliseconds Texture::SetLongestWaitForRoom(std::chrono::milliseconds wait) {
    const std::scoped_lock lock(gInFlightLock);
    return std::exchange(gLongestWaitForRoom, wait);
}

size_t Texture::SetBoundReadAhead(size_t bytes) {
    const std::scoped_lock lock(gInFlightLock);
    gMostReadAhead = 0;
    return std::exchange(gBoundReadAhead, bytes);
}

size_t Texture::MostReadAhead() {
    const std::scoped_lock lock(gInFlightLock);
    return gMostReadAhead;
}

size_t Texture::MostInFlight() {
    const std::scoped_lock lock(gInFlightLock);
    return gMostInFlight;
}

Texture::Prepared Texture::Collect(std::future<Prepared>& reading) {
    if (reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return reading.get();
    UploadTurn::Wake(*_awaited);
    Prepared prepared = reading.get();
    // The next reading waits for room again.
    _awaited = std::make_shared<std::atomic<bool>>(false);
    return prepared;
}

std::future<Texture::Prepared> Texture::PrepareOnWorker(std::string encoded, int halvings, bool levelsOfWhole,
                                                        bool alone, bool withoutFirst, bool coverageKnown,
                                                        std::shared_ptr<const std::atomic<bool>> abandoned,
                                                        std::shared_ptr<const std::atomic<bool>> awaited) {
    // Not std::async, whose future waits for the reading when it is let go of: a scene that is left while its
    // pictures are still read would wait for them on its last frame.
    std::packaged_task<Prepared()> reading([encoded = std::move(encoded), halvings, levelsOfWhole, alone, withoutFirst,
                                            coverageKnown, abandoned, awaited] {
        const int width = ReadBigEndian(encoded, kPngWidthOffset);
        const int height = ReadBigEndian(encoded, kPngHeightOffset);
        const int64_t pixels = static_cast<int64_t>(width) * height;
        const bool smallerInBands = withoutFirst && halvings == 0 && levelsOfWhole && !alone;
        const bool halfInBands = coverageKnown && !withoutFirst && halvings == 1 && levelsOfWhole && !alone;
        // Read in bands, it holds only the levels it makes and a band or two; read whole, the file's pixels and the
        // bitmap they become.
        const size_t whileRead =
            smallerInBands || halfInBands
                ? LevelBytes(std::max(width, 1), std::max(height, 1), 1, false) + kBytesOfBandsWhileRead
                : kBytesAPixelWhileRead * static_cast<size_t>(std::max<int64_t>(pixels, 0));
        UploadTurn turn = UploadTurn::Await(whileRead, *abandoned, *awaited);
        if (abandoned->load()) return Prepared{};
        const DecodingSlot slot(pixels > kPixelsOfALargeDecoding && !smallerInBands && !halfInBands);
        if (abandoned->load()) return Prepared{};
        Prepared prepared = smallerInBands ? Prepared{.levels = SmallerLevelsInBands(encoded), .keepsCoverage = true}
                            : halfInBands  ? Prepared{.levels = HalfCopyInBands(encoded), .keepsCoverage = true}
                                           : Prepare(Bitmap::Decode(encoded), true, halvings, levelsOfWhole, alone);
        if (withoutFirst && prepared.levels.size() > 1) prepared.levels.front() = Bitmap();
        size_t kept = 0;
        for (const Bitmap& level : prepared.levels) kept += size_t{4} * level.Width() * level.Height();
        turn.Keep(kept);
        prepared.turn = std::move(turn);
        return prepared;
    });
    std::future<Prepared> prepared = reading.get_future();
    ++gReadings;
    std::thread([reading = std::move(reading)]() mutable {
        reading();
        // What nobody came for goes with the task, and its turn gives its room back under the lock that the
        // program's end waits for: the count falls only after that.
        reading = {};
        --gReadings;
    }).detach();
    return prepared;
}

// Premultiplied and halved a band of an even number of rows at a time: the same levels as Prepare's, holding a band of
// the first beside them rather than all of it (15.7 MB for the lodging's largest room).
std::vector<Bitmap> Texture::SmallerLevelsInBands(std::string_view encoded) {
    const int width = ReadBigEndian(encoded, kPngWidthOffset);
    const int height = ReadBigEndian(encoded, kPngHeightOffset);
    std::vector<Bitmap> levels(1);
    const int below = LevelsBelow(width, height);
    if (below < 1 || width < 2 || height < 2) {
        Prepared prepared = Prepare(Bitmap::Decode(encoded), true, 0, true, false);
        prepared.levels.front() = Bitmap();
        return std::move(prepared.levels);
    }
    Bitmap half(width / 2, height / 2);
    int top = 0;
    Bitmap::DecodeInBands(encoded, std::max(kPixelsABand / width, 2) & ~1, [&](Bitmap band) {
        Require(band.Width() == width && top + band.Height() <= height, "The picture is not {}x{}", width, height);
        band.Premultiply();
        // The last row of a picture of an odd height is left out of its half, as Halved leaves it out.
        const int rows = band.Height() & ~1;
        if (rows > 0) half.Paste((rows == band.Height() ? band : band.Crop({0, 0, width, rows})).Halved(), 0, top / 2);
        top += band.Height();
        return true;
    });
    Require(top == height, "The picture is not {}x{}", width, height);
    levels.push_back(std::move(half));
    while (static_cast<int>(levels.size()) <= below) levels.push_back(levels.back().Halved());
    return levels;
}

std::vector<Bitmap> Texture::HalfCopyInBands(std::string_view encoded) {
    std::vector<Bitmap> levels = SmallerLevelsInBands(encoded);
    if (levels.size() < 2) return std::move(Prepare(Bitmap::Decode(encoded), true, 1, true, false).levels);
    levels.erase(levels.begin());
    return levels;
}

Texture::Prepared Texture::Prepare(Bitmap bitmap, bool asArt, int halvings, bool levelsOfWhole, bool alone) {
    Prepared prepared{.opaque = bitmap.IsOpaque()};
    if (asArt && (halvings == 0 || levelsOfWhole)) prepared.coverage = TexelCoverage::Of(bitmap);
    const int wholeLevels = LevelsBelow(bitmap);
    bitmap.Premultiply();
    const int halved = halvings;
    for (; halvings > 0; --halvings) bitmap = bitmap.Halved();
    const int smallerLevels = !asArt || alone ? 0
                              : levelsOfWhole ? std::max(wholeLevels - halved, 0)
                                              : LevelsBelow(bitmap);
    prepared.levels.reserve(1 + smallerLevels);
    prepared.levels.push_back(std::move(bitmap));
    while (static_cast<int>(prepared.levels.size()) <= smallerLevels)
        prepared.levels.push_back(prepared.levels.back().Halved());
    return prepared;
}

std::vector<Texture::Held> Texture::Inventory() {
    std::vector<Held> held;
    // A debugger may call this while the drawing thread is stopped inside a change to the list.
    const std::unique_lock lock(gAliveLock, std::try_to_lock);
    if (!lock) return held;
    for (const Texture* texture : gAlive) {
        held.push_back(
            {.name = texture->_name,
             .width = texture->_width,
             .height = texture->_height,
             .gpuBytes = (texture->_gpu ? texture->_gpu->Bytes() : 0) +
                         (texture->_retired ? texture->_retired->Bytes() : 0) +
                         (texture->_incoming ? texture->_incoming->texture->Bytes() : 0),
             .pixelBytes = texture->_pixels ? size_t{4} * texture->_pixels->Width() * texture->_pixels->Height() : 0,
             .levelsLeftOut = texture->_halvings,
             .alone = texture->_alone,
             .maskBytes = texture->_coverage.DrawnMaskBytes(),
             .reading = texture->_prepared.valid() || texture->_replacement.valid() || texture->_incoming});
    }
    std::ranges::sort(held, std::greater{}, &Held::gpuBytes);
    return held;
}

void Texture::CountReading(bool again, bool smallerLevelsOnly) const {
    const std::scoped_lock lock(gReadingsLock);
    Readings& readings = gReadingsByName[_name];
    readings.name = _name;
    ++(again ? (smallerLevelsOnly ? readings.smallerLevelsAgain : readings.again) : readings.first);
}

std::vector<Texture::Readings> Texture::ReadingsSoFar() {
    std::vector<Readings> readings;
    {
        const std::scoped_lock lock(gReadingsLock);
        for (const auto& [name, one] : gReadingsByName) readings.push_back(one);
    }
    std::ranges::sort(readings, [](const Readings& a, const Readings& b) {
        return std::tuple(a.again + a.smallerLevelsAgain, a.first, a.name) >
               std::tuple(b.again + b.smallerLevelsAgain, b.first, b.name);
    });
    return readings;
}

int Texture::ReadingsUnderWay() {
    return gReadings.load();
}

void Texture::ClearReadings() {
    const std::scoped_lock lock(gReadingsLock);
    gReadingsByName.clear();
}

size_t Texture::HeldBytes() const {
    size_t bytes = (_gpu ? _gpu->Bytes() : 0) + (_retired ? _retired->Bytes() : 0);
    if (_prepared.valid()) bytes += LevelBytes(_width, _height, _preparedHalvings, _preparedAlone);
    if (_replacement.valid()) {
        bytes +=
            LevelBytes(_width, _height, _replacementHalvings + (_replacementWithoutFirst ? 1 : 0), _replacementAlone);
    }
    if (_incoming) {
        bytes += _incoming->texture->Bytes() + size_t{4} * PixelsOf(_incoming->prepared.levels);
        if (_incoming->rows) bytes += _incoming->rows->Bound();
    }
    return bytes;
}

size_t Texture::PictureBytes() {
    const std::scoped_lock lock(gAliveLock);
    size_t bytes = 0;
    for (const Texture* texture : gAlive) bytes += texture->HeldBytes();
    return bytes;
}

void Texture::LogInventory() {
    const std::vector<Held> held = Inventory();
    size_t gpu = 0;
    size_t pixels = 0;
    size_t masks = 0;
    for (const Held& one : held) {
        gpu += one.gpuBytes;
        pixels += one.pixelBytes;
        masks += one.maskBytes;
        if (one.gpuBytes + one.pixelBytes < 256 * 1024 && !one.reading) continue;
        LogInfo("picture {} {}x{}: {:.1f} MB on the GPU{}, {:.1f} MB of pixels{}", one.name, one.width, one.height,
                one.gpuBytes / 1e6, one.levelsLeftOut ? " from its second level" : "", one.pixelBytes / 1e6,
                one.reading ? ", being read" : "");
    }
    LogInfo("{} pictures alive: {:.1f} MB on the GPU, {:.1f} MB of pixels, {:.1f} KB of touch masks", held.size(),
            gpu / 1e6, pixels / 1e6, masks / 1e3);
}

void Texture::Write(const Bitmap& patch, int x, int y) {
    Require(_encoded.empty() && _pixels, "The texture '{}' cannot be written to", _name);
    _pixels->Paste(patch, x, y);
    const Rect patched{Vec2(static_cast<float>(x), static_cast<float>(y)),
                       Vec2(static_cast<float>(x + patch.Width()), static_cast<float>(y + patch.Height()))};
    _dirty = _endDirtyRow > _firstDirtyRow ? _dirty.Union(patched) : patched;
    _firstDirtyRow = _endDirtyRow > _firstDirtyRow ? std::min(_firstDirtyRow, y) : y;
    _endDirtyRow = std::max(_endDirtyRow, y + patch.Height());
}

GpuTexture& Texture::OnGpu() {
    if (!_gpu || _endDirtyRow > _firstDirtyRow) Upload();
    return *_gpu;
}

void Texture::Upload() {
    // A frame that waits for its pictures has the bands of a first upload on their way given at once.
    if (!_gpu && _incoming) {
        GiveIncoming(true);
        return;
    }
    ++DrawStats::Totals().TextureUploads;
    if (_gpu) {
        Bitmap rows = _pixels->Crop({0, _firstDirtyRow, _width, _endDirtyRow - _firstDirtyRow});
        _opaque = _opaque && rows.IsOpaque();
        rows.Premultiply();
        _gpu->WriteRows(rows, _firstDirtyRow, _dirty);
    } else {
        if (_prepared.valid()) return InstallPrepared(Collect(_prepared));
        const int halvings = KeepsSampledLevels() ? _wantedHalvings : 0;
        const bool alone = KeepsSampledLevels() && halvings == 0 && _wantedAlone;
        if (!_pixels) CountReading(false);
        Install(
            Prepare(_pixels ? *_pixels : Bitmap::Decode(_encoded), !_encoded.empty(), halvings, halvings > 0, alone),
            halvings, alone);
    }
    _firstDirtyRow = _endDirtyRow = 0;
}

bool Texture::KeepsSampledLevels() const {
    return IsWorthReadingAside();
}

bool Texture::HoldsTheFirstLevelAlone(int halvings) const {
    return _gpu && _alone && _halvings == halvings && !_incoming;
}

// A reading started while the draws sampled more levels than they do by its upload (the lobby's layers, read while
// its camera still swept in and shrank them, and uploaded once it had settled) is uploaded
// without those it has in excess, as the sweep would keep them: a full-screen layer uploaded with its smaller levels
// and then copied within the GPU to its first level alone took 19 to 28 ms of its frame on a busy machine, its first
// level uploaded alone 6 to 13.
void Texture::InstallPrepared(Prepared prepared) {
    int halvings = 0;
    bool alone = false;
    TrimPrepared(prepared, halvings, alone);
    Install(std::move(prepared), halvings, alone);
}

// Only one picture goes in bands at a time, read again or read for the first time: one that finds the bands taken
// is uploaded whole, as before there were bands.
bool Texture::TakeInReadAside() {
    if (_gpu) return true;
    if (_incoming) return false;
    if (!_prepared.valid() || gReadingAgain) {
        OnGpu();
        return true;
    }
    Prepared prepared = Collect(_prepared);
    gReadingAside.erase(this);
    int halvings = 0;
    bool alone = false;
    TrimPrepared(prepared, halvings, alone);
    if (PixelsOf(prepared.levels) <= kPixelsWorthBands) {
        ++DrawStats::Totals().TextureUploads;
        Install(std::move(prepared), halvings, alone);
        return true;
    }
    StartIncoming(std::move(prepared), halvings, alone);
    return _gpu != nullptr;
}

void Texture::Install(Prepared prepared, int halvings, bool alone) {
    TakeOpacityAndCoverage(prepared);
    // Once the frame is drawn, the copy replaced goes before the new one takes its memory.
    if (gSweeping) _gpu.reset();
    TakeOnGpu(Gpu::Get().CreateTexture(prepared.levels), halvings, alone);
}

// A copy made on the GPU from the one it replaces.
void Texture::InstallCopy(std::unique_ptr<GpuTexture> copy, int halvings, bool alone) {
    ++DrawStats::Totals().LevelCopies;
    TakeOnGpu(std::move(copy), halvings, alone);
}

void Texture::TakeOpacityAndCoverage(Prepared& prepared) {
    if (prepared.keepsCoverage) return;
    _opaque = prepared.opaque;
    _coverage = std::move(prepared.coverage);
}

// A copy replaced while the frame is collected stays for the passes that took it; once the frame is drawn, it goes.
void Texture::TakeOnGpu(std::unique_ptr<GpuTexture> copy, int halvings, bool alone) {
    gReadingAside.erase(this);
    _halvings = halvings;
    _alone = alone;
    if (_gpu && !gSweeping) _retired = std::move(_gpu);
    _gpu = std::move(copy);
    _firstDirtyRow = _endDirtyRow = 0;
    if (KeepsSampledLevels()) gSampledArt.insert(this);
}

void Texture::Replace(int halvings, bool alone, bool waits) {
    // A copy within the GPU that the draws no longer want is let go of; what they want instead is made as ever.
    if (CopyingWithin(_incoming) && (halvings != _incoming->halvings || alone != _incoming->alone))
        LetCopyGo(_incoming);
    if (_incoming) {
        // Only a frame that waits for its pictures gives the rest at once; a window's frames give it a band a frame.
        if (!waits) return;
        GiveIncoming(true);
        if (halvings == _halvings && alone == _alone) return;
    }
    if (_replacement.valid()) {
        // A window's frame leaves the reading to the start of a frame that draws nothing (TakeInReadAgain), which
        // lets the copy it replaces go before the new one takes its memory, rather than holding both until the
        // frame's end, and pays for the upload where no drawing is.
        if (!waits && (!gTakingIn || _replacement.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
            return;
        Prepared prepared = Collect(_replacement);
        if (gReadingAgain == this) gReadingAgain = nullptr;
        const bool withoutFirst = _replacementWithoutFirst;
        // The smaller levels read without the first are all of the half copy. Art that the draws want whole again
        // goes up as that half copy first, letting its first level alone go once it is in, and then reads its first
        // level in bands: its first level copied within the GPU beside the copy it replaced held the level twice
        // (15.0 MiB beside 19.9 for the lodging's largest room, as the zoom shrank it); this way it holds the half copy
        // beside either, drawn a little blurred for the few frames between. A frame that waits draws it whole.
        const bool halfFirst = !waits && halvings == _replacementHalvings && HoldsTheFirstLevelAlone(halvings);
        if (withoutFirst && (halvings == _replacementHalvings + 1 || halfFirst) && !alone &&
            prepared.levels.size() > 1) {
            prepared.levels.erase(prepared.levels.begin());
            const int half = _replacementHalvings + 1;
            if (!waits && PixelsOf(prepared.levels) > kPixelsGivenAFrame)
                return StartIncoming(std::move(prepared), half, alone);
            return Install(std::move(prepared), half, alone);
        }
        // One read without its first level needs that level alone on the GPU still; else it is read again whole.
        if (_replacementHalvings == halvings && _replacementAlone == alone &&
            (!withoutFirst || HoldsTheFirstLevelAlone(halvings))) {
            if (withoutFirst || (!waits && PixelsOf(prepared.levels) > kPixelsGivenAFrame)) {
                StartIncoming(std::move(prepared), halvings, alone);
                if (waits && _incoming) GiveIncoming(true);
                return;
            }
            return Install(std::move(prepared), halvings, alone);
        }
    }
    // A reading that the draws no longer want leaves what the GPU holds, if that is what they want now.
    if (_gpu && halvings == _halvings && alone == _alone) return;
    // A smaller copy, or the first level alone, is copied from the levels that the GPU holds already, which neither
    // reads the file nor holds the whole picture meanwhile. Read back and given again, a full-screen layer took its
    // frame 18 to 24 ms on the software rasteriser; copied within it, 6 to 9 ms.
    if (halvings > _halvings && _gpu) {
        // A first level alone has no smaller level to copy: its half copy is read from the file again, aside, as any
        // re-read. Halving the level read back from the GPU on the drawing thread cost the lobby's arrival frames some
        // 8 ms each.
        if (!_alone && !waits) {
            if (!gCopying) StartCopy(halvings - _halvings, kAllLevels, halvings, false);
            return;
        }
        if (!_alone) {
            if (std::unique_ptr<GpuTexture> copy = Gpu::Get().CopyLevels(*_gpu, halvings - _halvings, kAllLevels))
                return InstallCopy(std::move(copy), halvings, false);
        }
    }
    if (alone && !_alone && halvings == 0 && _halvings == 0 && _gpu) {
        // The copy holds the first level twice until it is whole: over the budget it would hold more meanwhile than
        // it saves, and the art keeps its smaller levels.
        if (PictureBytes() + LevelBytes(_width, _height, 0, true) > gPictureBudget) return;
        if (!waits) {
            if (!gCopying) StartCopy(0, 1, 0, true);
            return;
        }
        if (std::unique_ptr<GpuTexture> copy = Gpu::Get().CopyLevels(*_gpu, 0, 1))
            return InstallCopy(std::move(copy), 0, true);
    }
    if (ReadsTheFirstLevelInBands(halvings) && (waits || !gReadingAgain)) return StartFirstLevelInBands(waits, alone);
    // A frame that waits reads the smaller levels of art held as its first level alone as a window's frames do, and
    // copies the first within the GPU: read whole, the lodging's largest room held its first level twice over and its
    // levels beside both copies (15.7 MB more).
    if (waits && halvings == 0 && !alone && HoldsTheFirstLevelAlone(halvings)) {
        Texture* const reading = gReadingAgain;
        CountReading(true, true);
        StartIncoming(Prepared{.levels = SmallerLevelsInBands(_encoded), .keepsCoverage = true}, halvings, alone);
        if (_incoming) GiveIncoming(true);
        gReadingAgain = reading;
        return;
    }
    // Its first level alone halved, as a window's reading halves it: band by band, not the whole picture read beside
    // the copy it replaces (14.8 MB for the monsters' page).
    if (waits && halvings == 1 && !alone && _gpu && _alone && _halvings == 0 && !_pixels) {
        CountReading(true);
        return Install(Prepared{.levels = HalfCopyInBands(_encoded), .keepsCoverage = true}, halvings, alone);
    }
    if (waits) {
        if (!_pixels) CountReading(true);
        return Install(Prepare(_pixels ? *_pixels : Bitmap::Decode(_encoded), true, halvings, true, alone), halvings,
                       alone);
    }
    if (gReadingAgain) return;
    gReadingAgain = this;
    _replacementHalvings = halvings;
    _replacementAlone = alone;
    // Art that the draws begin to shrink holds its first level already: only the smaller ones are read, and the
    // first is copied within the GPU as the bands go up, so that the reading holds a quarter of its levels, not the
    // whole picture again beside the copy it replaces (15.7 MB for the lodging's largest room).
    _replacementWithoutFirst = HoldsTheFirstLevelAlone(halvings) && !alone;
    CountReading(true, _replacementWithoutFirst);
    _replacement = PrepareOnWorker(_encoded, halvings, true, alone, _replacementWithoutFirst, _gpu != nullptr,
                                   _abandoned, _awaited);
}

void Texture::StartIncoming(Prepared prepared, int halvings, bool alone) {
    std::unique_ptr<GpuTexture> texture = Gpu::Get().CreateUnfilled(
        std::max(_width >> halvings, 1), std::max(_height >> halvings, 1), static_cast<int>(prepared.levels.size()));
    const bool firstLast = prepared.levels.size() > 1 && prepared.levels.front().Width() == 0;
    _incoming = std::make_unique<Incoming>(Incoming{.prepared = std::move(prepared),
                                                    .texture = std::move(texture),
                                                    .halvings = halvings,
                                                    .alone = alone,
                                                    .firstLast = firstLast});
    // Still the one picture read again, until it is in.
    gReadingAgain = this;
    GiveIncoming(false);
}

bool Texture::ReadsTheFirstLevelInBands(int halvings) const {
    if (halvings != 0 || !_gpu || _halvings != 1 || _alone || _incoming || _replacement.valid() || _encoded.empty())
        return false;
    return _gpu->LevelCount() == LevelsBelow(_width, _height);
}

// The half copy held before was made with the whole picture's coverage and opacity, which stay. Read whole, with its
// smaller levels made from it and then given, the lodging's largest room held 20.9 MB read beside its new copy
// (20.9) and its half copy (5.2); read in bands, 2 MB.
void Texture::StartFirstLevelInBands(bool waits, bool alone) {
    const int levels = alone ? 1 : _gpu->LevelCount() + 1;
    if (LeavesMakingToNextFrame(LevelBytes(_width, _height, 0, alone) / 4)) return;
    auto rows = std::make_shared<RowStream>(gBoundReadAhead);
    _incoming = std::make_unique<Incoming>(Incoming{
        .prepared = {.levels = std::vector<Bitmap>(static_cast<size_t>(levels)), .keepsCoverage = true},
        .texture = Gpu::Get().CreateUnfilled(_width, _height, levels),
        .alone = alone,
        .copiedFrom = -1,
        .rows = RowsHeld(rows),
    });
    // Read again whole, though its smaller levels come from the half copy.
    CountReading(true);
    ++gReadings;
    std::thread([encoded = _encoded, rows]() mutable {
        try {
            const int width = std::max(ReadBigEndian(encoded, kPngWidthOffset), 1);
            const UploadTurn turn = UploadTurn::Await(rows->Bound(), rows->abandoned, rows->awaited);
            if (!rows->abandoned.load()) {
                Bitmap::DecodeInBands(encoded, std::max(kPixelsABand / width, 1), [&](Bitmap band) {
                    band.Premultiply();
                    return rows->Push(std::move(band));
                });
            }
            rows->End(nullptr);
        } catch (...) {
            rows->End(std::current_exception());
        }
        // The file and the bands go before the reading counts as ended.
        encoded = {};
        rows.reset();
        --gReadings;
    }).detach();
    if (waits) {
        GiveIncoming(true);
        return;
    }
    // Still the one picture read again, until it is in.
    gReadingAgain = this;
    GiveIncoming(false);
}

void Texture::StartCopy(int first, int most, int halvings, bool alone) {
    const int levels = std::min(_gpu->LevelCount() - first, most);
    if (first < 0 || levels <= 0) return;
    if (LeavesMakingToNextFrame(LevelBytes(_width, _height, halvings, levels == 1) / 4)) return;
    _incoming = std::make_unique<Incoming>(Incoming{
        .texture = Gpu::Get().CreateUnfilled(std::max(_width >> halvings, 1), std::max(_height >> halvings, 1), levels),
        .halvings = halvings,
        .alone = alone,
        .copiedFrom = first});
    gCopying = this;
    GiveIncoming(false);
}

bool Texture::GiveIncoming(bool whole) {
    int64_t pixels = whole ? std::numeric_limits<int64_t>::max() : kPixelsGivenAFrame - gBandsGiven;
    Incoming& incoming = *_incoming;
    std::vector<Bitmap>& levels = incoming.prepared.levels;
    const bool copied = levels.empty();
    const int count = copied ? incoming.texture->LevelCount() : static_cast<int>(levels.size());
    while (incoming.level < count && pixels > 0) {
        // Levels read without the first go up before it is copied, so that they are let go of sooner.
        const int level = incoming.firstLast ? (incoming.level + 1) % count : incoming.level;
        const int width = std::max(_width >> (incoming.halvings + level), 1);
        const int height = std::max(_height >> (incoming.halvings + level), 1);
        const bool inBands = incoming.rows && level == 0;
        if (inBands && !incoming.band) {
            try {
                incoming.band = incoming.rows->Take(whole);
                Require(!incoming.band ||
                            (incoming.band->Width() == width && incoming.row + incoming.band->Height() <= height),
                        "The picture '{}' is not {}x{}", _name, _width, _height);
            } catch (...) {
                // The half copy stays; the error is the frame's.
                if (gReadingAgain == this) gReadingAgain = nullptr;
                _incoming.reset();
                throw;
            }
            incoming.bandRow = 0;
            if (!incoming.band) return false;
        }
        // A level that the reading left empty is the same level of the copy on the GPU.
        const bool within = !inBands && (copied || levels[level].Width() == 0);
        const int left = inBands ? incoming.band->Height() - incoming.bandRow : height - incoming.row;
        const int rows = static_cast<int>(std::clamp<int64_t>(pixels / width, 1, left));
        if (inBands) {
            Gpu::Get().WriteLevel(*incoming.texture, 0, *incoming.band, incoming.bandRow, incoming.row, rows);
            incoming.bandRow += rows;
            if (incoming.bandRow == incoming.band->Height()) incoming.band.reset();
        } else if (within) {
            Gpu::Get().CopyRows(*_gpu, incoming.copiedFrom + level, *incoming.texture, level, incoming.row, rows);
        } else {
            Gpu::Get().WriteLevel(*incoming.texture, level, levels[level], incoming.row, incoming.row, rows);
        }
        pixels -= int64_t{rows} * width;
        if (!whole) gBandsGiven += int64_t{rows} * width;
        incoming.row += rows;
        if (incoming.row == height) {
            // Given: what is left to give is all that the reading holds beside the GPU.
            if (!copied) levels[level] = Bitmap();
            ++incoming.level;
            incoming.row = 0;
        }
    }
    if (incoming.level < count) return false;
    if (gReadingAgain == this) gReadingAgain = nullptr;
    if (gCopying == this) gCopying = nullptr;
    std::unique_ptr<Incoming> done = std::move(_incoming);
    if (copied) {
        ++DrawStats::Totals().LevelCopies;
    } else {
        ++DrawStats::Totals().TextureUploads;
        TakeOpacityAndCoverage(done->prepared);
    }
    TakeOnGpu(std::move(done->texture), done->halvings, done->alone);
    return true;
}

bool Texture::LeavesMakingToNextFrame(size_t pixels) {
    if (!gLeavingMaking || static_cast<int64_t>(pixels) < kPixelsClearedAside) return false;
    if (!gMakingLeft) gMakingLeft = this;
    return true;
}

}  // namespace corvane
