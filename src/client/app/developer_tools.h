// Tools for the people who build the game, placed on objects of test scenes: screen captures with transparency into
// image files, alone, as a timed sequence or with typed notes; the older capture with its time-scale keys; a
// frame-rate display; and a trial copy of a character's full-body picture.
#pragma once

#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/input.h"

namespace corvane {

class Label;
class Picture;
class Texture;

NAMED_ENUM(CaptureMode, uint8_t, Screenshot, Snapshot, Debug);
NAMED_ENUM(CaptureExtension, uint8_t, PNG, JPG);
NAMED_ENUM(CaptureFormat, uint8_t, RAW, JPG, PNG, PPM);

// A name that can only ever name a file inside its folder: letters, digits, blanks, '-' and '_' of the text, at most
// `limit` characters; none when nothing is left.
std::string SafeFileTitle(std::string_view text, size_t limit = 40);

class ScreenCapture : public Component {
public:
    static void Describe(Binder<ScreenCapture>& b);

    CaptureMode mode = CaptureMode::Screenshot;
    Key captureKey = Key::Screenshot;
    CaptureExtension extension = CaptureExtension::PNG;
    int quality = 75;
    // A sequence's pictures per second, and its length in seconds.
    int frame = 3;
    int time = 5;
    // Notes typed for a debug capture; 0 saves them with the picture on the closing press, 1 at once, 2 with a notes
    // file on the closing press.
    std::string textLog;
    int textSaveOption = 2;
    Ref<Label> textLog_Text;
    bool textClear = true;
    bool activePause = true;
    std::string savePath;

    void OnCreate() override;
    void Update() override;

    // What a press of the capture key does.
    void RunCapture();
    bool IsBusy() const { return _recording || _debugging || _capturing; }

private:
    Routine SaveAfterDraw(Path file);
    Routine SaveWithNotesAfterDraw(bool writeNotes);
    Routine Record(int number, Path folder);
    void StartDebugCapture();
    void EndDebugCapture();
    Path NewFileName(const Path& folder) const;
    std::string Extension() const;

    bool _recording = false;
    bool _debugging = false;
    bool _capturing = false;
    float _lastTimeScale = 1;
    int _recordNumber = 0;
    std::string _dateText;
};

// The older capture: releasing Space saves the whole screen as PNG and holds the picture up until S is typed; typing
// '[' or ']' speeds time up or slows it down by 0.01 a keystroke (held keys repeat), never below 0.01.
class SDCapture : public Component {
public:
    static void Describe(Binder<SDCapture>& b);
    static constexpr float kTimeScaleStep = 0.01f;

    std::string folder;
    // Every capture is written as PNG, whichever is chosen.
    CaptureFormat format = CaptureFormat::PNG;
    // Shows the time scale and the keys, when set.
    Ref<Label> text;
    // Holds the last capture up over the screen, when set.
    Ref<Picture> capturedImage;

    void OnCreate() override;
    void Update() override;
    // For a button: captures at once, without waiting for the frame to be drawn.
    void OnBtnCapture2();

    const Shared<Texture>& HeldPicture() const { return _held; }

private:
    Routine CaptureAfterDraw();
    void Capture();

    Shared<Texture> _held;
};

// Shows the frame time and rate, and the worst rate of the last 15 seconds.
class FrameCheck : public Component {
public:
    static void Describe(Binder<FrameCheck>& b);
    static constexpr float kWorstResetSeconds = 15;

    Ref<Label> text;

    void Update() override;
    float Fps() const { return _deltaTime > 0 ? 1 / _deltaTime : 0; }
    float WorstFps() const { return _worstFps; }

private:
    float _deltaTime = 0;
    float _worstFps = 100;
    double _worstSince = 0;
};

// A trial of copying a character's full-body picture into a texture of its own, shown on `Tex`.
class BackgroundWorkerTexture : public Component {
public:
    static void Describe(Binder<BackgroundWorkerTexture>& b);

    Ref<Picture> Tex;
    std::string TexName;

    void OnWork();
    const Shared<Texture>& Copy() const { return _copy; }

private:
    Shared<Texture> _copy;
};

}  // namespace corvane
