/*
 * Steps an image widget through a list of sprites. SetEmoji passes the frames to SetSprites, which
 * starts playing; SetIsPlaying shows the current frame and runs FrameLoop under the name "frames",
 * so that it can be stopped or restarted. The wish to play, isPlaying, is kept apart from the
 * running loop, and OnEnable uses it to start the loop again.
 */
#include "client/ui/label_emoji_image.h"

#include <algorithm>

#include "client/ui/emoji_db.h"
#include "platform/base/random.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(LabelEmojiImage);

void LabelEmojiImage::Describe(Binder<LabelEmojiImage>& b) {
    b.Field("framesPerSecond", &LabelEmojiImage::framesPerSecond).Field("synchroPlay", &LabelEmojiImage::synchroPlay);
    b.Field("autoPlay", &LabelEmojiImage::autoPlay).METHOD(Press);
}

void LabelEmojiImage::OnCreate() {
    image = GetObject()->Get<Image>();
}

void LabelEmojiImage::OnEnable() {
    // A hidden picture runs no loop; shown again, it plays on from where it stood.
    if (isPlaying) SetIsPlaying(true);
}

void LabelEmojiImage::OnDestroy() {
    isPlaying = false;
}

void LabelEmojiImage::SetEmoji(std::shared_ptr<const Emoji> emoji) {
    _emoji = std::move(emoji);
    if (_emoji) SetSprites(_emoji->sprites);
    GetObject()->SetActive(_emoji != nullptr);
}

void LabelEmojiImage::SetSprites(std::vector<Shared<Sprite>> sprites) {
    _sprites = std::move(sprites);
    LoadSprites();
}

void LabelEmojiImage::LoadSprites() {
    // Whatever number is drawn, SetCurFrame brings it into the list, with the end wrapped to 0.
    if (!_sprites.empty() && synchroPlay) SetCurFrame(Random::Global().Range(0, static_cast<int>(_sprites.size())));
    SetIsPlaying(true);
}

int LabelEmojiImage::CurFrame() const {
    return std::clamp(curFrame, 0, static_cast<int>(_sprites.size()));
}

void LabelEmojiImage::SetCurFrame(int frame) {
    const int count = static_cast<int>(_sprites.size());
    curFrame = std::clamp(frame, 0, count);
    // With 4 frames, stepping on from 3 gives 4, which wraps to 0. An empty list also ends at 0.
    if (curFrame == count) curFrame = 0;
}

// Stopping just clears the flag: the loop ends at its next check and the picture keeps its frame.
void LabelEmojiImage::SetIsPlaying(bool playing) {
    isPlaying = playing;
    if (!playing || _sprites.empty()) return;
    // A loop left running beside the new one would step the same curFrame twice as fast.
    StopRoutine("frames");
    if (_sprites.size() == 1) return ShowFrame(0);
    ShowFrame(CurFrame());
    StartRoutine(FrameLoop(), "frames");
}

void LabelEmojiImage::GotoAndStop(int frame) {
    if (frame < 0 || frame >= static_cast<int>(_sprites.size())) return;
    // Cleared so that OnEnable does not set the picture moving again.
    isPlaying = false;
    StopRoutine("frames");
    curFrame = frame;
    ShowFrame(frame);
}

void LabelEmojiImage::ShowFrame(int frame) {
    if (!image || frame < 0 || frame >= static_cast<int>(_sprites.size())) return;
    image->Art = _sprites[frame];
}

Routine LabelEmojiImage::FrameLoop() {
    while (autoPlay && isPlaying && !_sprites.empty()) {
        SetCurFrame(CurFrame() + 1);
        ShowFrame(curFrame);
        // The floor avoids a division by zero: 10 frames per second wait 0.1 seconds, and 0 waits
        // 100.
        co_await Seconds(1.0f / std::max(framesPerSecond, 0.01f));
    }
}

void LabelEmojiImage::AddClickListener(Callback<void(Ref<LabelEmojiImage>)> listener) {
    // Empty callbacks are dropped here, so Press can call each listener unchecked. One added twice
    // is called twice.
    if (!listener) return;
    OnClickEvent.push_back(std::move(listener));
}

void LabelEmojiImage::RemoveClickListener(const Entity& owner) {
    std::erase_if(OnClickEvent, [&owner](const auto& listener) { return listener.IsOwnedBy(owner); });
}

void LabelEmojiImage::Press() {
    if (!image || !image->IsRunning()) return;
    // A copy is walked, since a listener may add or remove listeners while it is called.
    const std::vector<Callback<void(Ref<LabelEmojiImage>)>> listeners = OnClickEvent;
    for (const auto& listener : listeners) listener(Ref<LabelEmojiImage>(this));
}

}  // namespace corvane
