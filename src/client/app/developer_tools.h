// Tools for the people who build the game, placed on objects of test scenes: screen captures with transparency into
// image files, alone, as a timed sequence or with typed notes, and a frame-rate display.
#pragma once

#include <string>

#include "platform/base/files.h"
#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/input.h"

namespace corvane {

class Label;

NAMED_ENUM(CaptureMode, uint8_t, Screenshot, Snapshot, Debug);
NAMED_ENUM(CaptureExtension, uint8_t, PNG, JPG);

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

}  // namespace corvane
