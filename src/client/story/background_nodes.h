// The story nodes that change what lies behind and in front of the actors: the background picture and its fades, a
// picture on the background or the foreground, the place's caption, still images, the story camera's framing over a
// wide background, and the two screen layers' visibility.
#pragma once

#include <string>
#include <vector>

#include "client/story/effect_nodes.h"
#include "client/story/node.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Image;
class Sprite;
class SpriteRenderer;

// A fade in steps: a share v from 0 towards 1, d / 100 a step, with a wait of d / 100 seconds after each.
struct SteppedFade {
    float step;
    float share = 0;
    explicit SteppedFade(float duration) : step(duration / 100) {}
    float Advance() { return share = std::min(1.0f, share + step); }
};

class SetBackground : public Node {
public:
    static void Describe(Binder<SetBackground>& b);
    static constexpr float kFadeValue = 2;

    std::string _backgroundName;
    Color _color{1, 1, 1, 1};
    bool set_foreground = false;
    bool fade_out = false;
    bool fade_in = false;

    const std::string& BackGroundName() const { return _backgroundName; }
    void SetBGName(std::string name) { _backgroundName = std::move(name); }

    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoFadeIn(float duration);
    Routine CoFadeOut(float duration);
    Routine CoFadeOutThenIn(float duration);
};

class SetBackgroundTransparent : public Node {
public:
    static void Describe(Binder<SetBackgroundTransparent>& b);

    std::string _texName;
    bool set_foreground = false;
    bool fade_out = false;
    bool fade_in = false;
    bool wait_for_all_fading = true;

    void Run_Node() override;

private:
    Ref<Image> Target() const;
    Routine CoFade(Ref<Image> target, float duration, bool out, bool in);
};

class BgNameNode : public Node {
public:
    static void Describe(Binder<BgNameNode>& b);
    static constexpr float kForegroundFadeSeconds = 1;

    std::string bgName;
    std::string bgDesc;

    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoUncover(Ref<Image> foreground);
};

NAMED_ENUM(StaticImageAction, int32_t, create_image, delete_image);

class StaticImageNode : public Node {
public:
    static void Describe(Binder<StaticImageNode>& b);
    StaticImageAction image_action = StaticImageAction::create_image;
    bool fade_in_new_image = true;
    float fade_in_time = 1;
    std::string image_to_delete;
    bool fade_out_image = false;
    float fade_out_time = 0.5f;
    APPEAR_EFFECT appear_effect = APPEAR_EFFECT::NONE;
    OFF_EFFECT off_effect = OFF_EFFECT::NONE;
    Vec2 custom_image_size{400, 400};
    std::string _texName;

    const std::string& TexName() const { return _texName; }
    void SetTexName(std::string name) { _texName = std::move(name); }

    void Run_Node() override;
    void Stop_Node() override {}

private:
    void Create();
    void Remove();
};

class DisableBackgroundNode : public Node {
public:
    void Run_Node() override;
};

class DisableForegroundNode : public Node {
public:
    void Run_Node() override;
};

// Frames a detail of a wide background with the story camera.
class BackGroundEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<BackGroundEffectNode>& b);

    std::vector<Ref<Object>> _target;
    Shared<Sprite> _spriteBG;
    bool _isZoom = false;
    float _dampTime = 0.1f;

    void Run_Node() override;

private:
    Routine CoUntilFramed();
};

// Fades a picture of the effect template in, or through black.
class BackGroundFadeInEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<BackGroundFadeInEffectNode>& b);

    Ref<SpriteRenderer> sprite;
    bool fade_out = false;
    bool fade_in = false;
    float fadeTime = 2;

    void OnCreate() override;
    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoFadeIn();
    Routine CoFadeOutThenIn();
};

}  // namespace corvane
