/*
 * Captures the screen into picture files, measures the frame rate and copies a texture, driven by
 * each component's Update or by a method bound to a button. Captures started by a key run as
 * routines that wait for the end of the frame before they read the screen. In ScreenCapture one
 * entry point both starts and ends a capture: _recording and _debugging tell a closing press from
 * an opening one, and _recordNumber lets a sequence that is still waiting notice that it was
 * ended. A paused debug capture holds the time scale at 0 between its two presses.
 */
#include "client/app/developer_tools.h"

#include <filesystem>

#include "client/resources/resource_manager.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The parts of the time are joined by '_' and not ':', so SafeFileTitle leaves this text
// unchanged.
std::string DateText() {
    return Format("{0:yyyy-MM-dd HH_mm_ss}", Clock::Current().LocalNow());
}

// A name that no capture in the folder has yet: the screen's size, the time and a counter.
Path NewCaptureName(const Path& folder, std::string_view dateText, std::string_view extension) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const std::string stem = fmt::format("screen_{}x{}_{}", Screen::Width(), Screen::Height(), dateText);
    // The counter separates captures made within the same second: the first ends in _0, the next
    // in _1.
    for (int counter = 0;; ++counter) {
        Path candidate = folder / fmt::format("{}_{}{}", stem, counter, extension);
        if (!fs::exists(candidate)) return candidate;
    }
}

Path DefaultCaptureFolder() {
    return UserDataFolder() / "screenshots";
}

// Takes an unsigned char because std::isalnum is undefined for negative values, which bytes beyond
// ASCII are wherever char is signed.
bool IsSafe(unsigned char c) {
    return std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c >= 0x80;
}

}  // namespace

// Uses the first line only and turns each byte that IsSafe refuses into '_', so "a/b.c" becomes
// "a_b_c" and neither a separator nor a dot gets through.
std::string SafeFileTitle(std::string_view text, size_t limit) {
    std::string title;
    for (const char c : text) {
        if (c == '\n' || c == '\r') break;
        title.push_back(IsSafe(static_cast<unsigned char>(c)) ? c : '_');
    }
    // Bytes beyond ASCII are only kept whole: a cut never splits a character.
    std::string kept(Utf16Prefix(Trim(title), limit));
    // Holds for an empty text too: "" and "///", which has become "___", both give no title, and
    // the debug capture then falls back on the time.
    if (std::ranges::all_of(kept, [](char c) { return c == '_' || c == ' '; })) return {};
    return kept;
}

REGISTER_COMPONENT(ScreenCapture);
REGISTER_COMPONENT(FrameCheck);
REGISTER_COMPONENT(SDCapture);
REGISTER_COMPONENT(BackgroundWorkerTexture);

void ScreenCapture::Describe(Binder<ScreenCapture>& b) {
    b.FIELD(mode).FIELD(captureKey).FIELD(extension).FIELD(quality).FIELD(frame).FIELD(time).FIELD(textLog);
    b.FIELD(textSaveOption).OPTIONAL(textLog_Text).FIELD(textClear).FIELD(activePause).FIELD(savePath);
}

void ScreenCapture::OnCreate() {
    if (savePath.empty()) savePath = DefaultCaptureFolder().string();
    std::error_code ignored;
    fs::create_directories(savePath, ignored);
}

void ScreenCapture::Update() {
    if (Input::KeyPressed(captureKey)) RunCapture();
    if (textLog_Text) textLog_Text->SetPlainText(textLog);
    // Options 0 and 2 save on the closing press, and only a paused capture has one, so they force
    // the pause on.
    if (textSaveOption != 1) activePause = true;
}

std::string ScreenCapture::Extension() const {
    return extension == CaptureExtension::JPG ? ".jpg" : ".png";
}

void ScreenCapture::RunCapture() {
    // A press during a sequence ends it. The new number reaches the Record routine when it next
    // wakes, even if another sequence has set _recording again by then.
    if (_recording) {
        _recording = false;
        _capturing = false;
        ++_recordNumber;
        return;
    }
    if (_debugging) return EndDebugCapture();
    if (savePath.empty()) return;
    _capturing = true;
    _dateText = DateText();
    const Path folder = Path(savePath) / _dateText;
    switch (mode) {
        case CaptureMode::Screenshot: StartRoutine(SaveAfterDraw(NewFileName(savePath))); break;
        case CaptureMode::Snapshot: StartRoutine(Record(_recordNumber, folder)); break;
        case CaptureMode::Debug: StartDebugCapture(); break;
    }
}

Path ScreenCapture::NewFileName(const Path& folder) const {
    return NewCaptureName(folder, SafeFileTitle(_dateText), Extension());
}

// The path is taken by value, since the routine goes on after the caller's temporary is gone.
Routine ScreenCapture::SaveAfterDraw(Path file) {
    co_await EndOfFrame();
    const Bitmap picture = CaptureScreen(Backdrop::Transparent);
    WriteFile(file, extension == CaptureExtension::JPG ? picture.EncodeJpeg(quality) : picture.EncodePng());
    LogInfo("Captured {}", file.string());
    // Only a lone screenshot ends here; a sequence or a debug capture clears the flag itself when
    // the whole of it is over.
    if (mode == CaptureMode::Screenshot) _capturing = false;
}

Routine ScreenCapture::Record(int number, Path folder) {
    _recording = true;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Counted in real time, so a time scale of 0 does not stretch the sequence.
    const double endsAt = Time::RealNow() + time;
    // With 3 pictures a second over 5 seconds the wait is 0.333 s, giving about 15 pictures at
    // most, fewer as each also waits for its frame. A rate of 0 or less counts as 1, which avoids
    // a division by zero.
    const float interval = 1.0f / static_cast<float>(std::max(frame, 1));
    for (int picture = 1; _recording && _recordNumber == number && Time::RealNow() < endsAt; ++picture) {
        co_await SaveAfterDraw(folder / fmt::format("sequence{}{}", picture, Extension()));
        co_await RealSeconds(interval);
    }
    // Reached when the time ran out. After a closing press the number differs, and the flags may
    // already belong to a newer sequence, so they are left alone.
    if (_recordNumber == number && _recording) {
        _recording = false;
        _capturing = false;
        ++_recordNumber;
    }
}

void ScreenCapture::StartDebugCapture() {
    if (activePause) {
        // The scale is kept before it is set to 0, for the closing press to restore.
        _lastTimeScale = Time::Scale();
        Time::SetScale(0);
        _debugging = true;
    }
    if (textSaveOption == 1) StartRoutine(SaveWithNotesAfterDraw(false));
    // Without a pause there is no closing press, so the capture counts as over although its
    // picture is still to be written at the end of the frame.
    if (!activePause) _capturing = false;
}

void ScreenCapture::EndDebugCapture() {
    // Option 1 saved its picture on the opening press, so nothing is written for it here.
    if (textSaveOption == 0 || textSaveOption == 2) StartRoutine(SaveWithNotesAfterDraw(textSaveOption == 2));
    _debugging = false;
    _capturing = false;
    Time::SetScale(_lastTimeScale);
}

Routine ScreenCapture::SaveWithNotesAfterDraw(bool writeNotes) {
    // The typed notes name the files, so they are reduced to a plain name within the folder.
    std::string title = SafeFileTitle(textLog);
    if (title.empty()) title = SafeFileTitle(_dateText);
    const Path folder(savePath);
    co_await SaveAfterDraw(folder / (title + Extension()));
    if (writeNotes) WriteFile(folder / (title + ".txt"), textLog);
    // Cleared only after the notes file is written, which reads the same text. Option 1 leaves the
    // notes in place.
    if (textClear && (writeNotes || (textLog_Text && textSaveOption == 0))) textLog.clear();
}

void FrameCheck::Describe(Binder<FrameCheck>& b) {
    b.OPTIONAL(text);
}

void FrameCheck::Update() {
    // Each frame moves the average a tenth of the way: at a steady 20 ms, one frame of 120 ms
    // raises it to 30 ms, so the rate drops from 50 to 33.3 and not to 8.3.
    _deltaTime += (Time::RealDelta() - _deltaTime) * 0.1f;
    if (Time::RealNow() - _worstSince >= kWorstResetSeconds) {
        // Each period starts again from 100, so the worst rate never reads higher than that.
        _worstFps = 100;
        _worstSince = Time::RealNow();
    }
    _worstFps = std::min(_worstFps, Fps());
    // Only the rates: the device and account ids are credentials and are never shown here.
    if (text)
        text->SetPlainText(fmt::format("{:.1f} ms ({:.1f} fps) //worst : {:.1f}", _deltaTime * 1000, Fps(), _worstFps));
}

void SDCapture::Describe(Binder<SDCapture>& b) {
    b.FIELD(folder).FIELD(format).OPTIONAL(text).OPTIONAL(capturedImage);
    b.METHOD(OnBtnCapture2);
}

void SDCapture::OnCreate() {
    if (folder.empty()) folder = DefaultCaptureFolder().string();
}

void SDCapture::Update() {
    if (Input::KeyReleased(Key::Space)) StartRoutine(CaptureAfterDraw());
    for (const char typed : Input::TypedText()) {
        if (typed == '[') Time::SetScale(Time::Scale() + kTimeScaleStep);
        // The floor is one step, so typing can slow time down but never stop it.
        if (typed == ']') Time::SetScale(std::max(kTimeScaleStep, Time::Scale() - kTimeScaleStep));
        if ((typed == 's' || typed == 'S') && _held) {
            _held = nullptr;
            if (capturedImage) capturedImage->GetObject()->SetActive(false);
        }
    }
    if (text) {
        text->SetPlainText(fmt::format("Time Scale : {}\nTime Scale up '['\nTime Scale down ']'",
                                       FormatNumber(Time::Scale(), "0.##")));
    }
}

void SDCapture::OnBtnCapture2() {
    Capture();
}

Routine SDCapture::CaptureAfterDraw() {
    co_await EndOfFrame();
    Capture();
}

void SDCapture::Capture() {
    _held = nullptr;
    Bitmap picture = CaptureScreen(Backdrop::Transparent);
    const Path file = NewCaptureName(folder, SafeFileTitle(DateText()), ".png");
    WriteFile(file, picture.EncodePng());
    // A desktop has no picture viewer to hand the folder to: the log names the file instead.
    LogInfo("Captured {}", file.string());
    // The bitmap is moved into the texture, so the file must be encoded and written before this.
    _held = Texture::FromBitmap(std::move(picture), file.filename().string());
    if (!capturedImage) return;
    capturedImage->Art = _held;
    capturedImage->GetObject()->SetActive(true);
}

void BackgroundWorkerTexture::Describe(Binder<BackgroundWorkerTexture>& b) {
    b.OPTIONAL(Tex).FIELD(TexName);
    b.METHOD(OnWork);
}

void BackgroundWorkerTexture::OnWork() {
    const Shared<Texture> source = ResourceManager::LoadOptionalTexture(BundleNames::FullBody, TexName);
    if (!source) {
        LogWarning("There is no full-body picture '{}' to copy", TexName);
        return;
    }
    const Bitmap& pixels = source->Pixels();
    // The source is only read through a const reference and keeps its pixels; _copy holds the new
    // texture whether or not there is a picture to show it on.
    _copy = Texture::FromBitmap(pixels, source->Name() + " (copy)");
    if (Tex) Tex->Art = _copy;
}

}  // namespace corvane
