// One emoji picture: shows its emoji's frames in a loop on the image widget of its object, over a label's text or
// in the emoji panel, where a press hands it to its listeners.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Sprite;
struct Emoji;

class LabelEmojiImage : public Component {
public:
    static void Describe(Binder<LabelEmojiImage>& b);
    static constexpr std::string_view kTemplate = "UIEmojiImage";

    float framesPerSecond = 10;
    // Starts each picture on a frame of its own, so that a row of the same emoji does not move in step.
    bool synchroPlay = false;
    bool autoPlay = true;
    Ref<Image> image;

    const std::shared_ptr<const Emoji>& emoji() const { return _emoji; }
    // Takes the emoji's frames and shows the object; none hides it.
    void SetEmoji(std::shared_ptr<const Emoji> emoji);
    const std::vector<Shared<Sprite>>& sprites() const { return _sprites; }
    void SetSprites(std::vector<Shared<Sprite>> sprites);
    int CurFrame() const;
    // Clamped to the frames; one past the last is the first.
    void SetCurFrame(int frame);
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool playing);
    // Freezes on a frame; a frame outside the list does nothing.
    void GotoAndStop(int frame);

    void AddClickListener(Callback<void(Ref<LabelEmojiImage>)> listener);
    void RemoveClickListener(const Entity& owner);
    // The panel's button calls it.
    void Press();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadSprites();
    void ShowFrame(int frame);
    Routine FrameLoop();

    int curFrame = 0;
    bool isPlaying = true;
    std::vector<Shared<Sprite>> _sprites;
    std::shared_ptr<const Emoji> _emoji;
    std::vector<Callback<void(Ref<LabelEmojiImage>)>> OnClickEvent;
};

}  // namespace corvane
