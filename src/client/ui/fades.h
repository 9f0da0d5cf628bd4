// Fades: the whole screen covered or cleared over everything, for the scene load's fade to black; and an object's
// renderers faded in or out, optionally when it starts, with a callback when a fade-out ends.
#pragma once

#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {

class ScreenCover;

class FadeInOutEx : public Component {
public:
    static void Describe(Binder<FadeInOutEx>& b);
    // The fade moves on each of the screen's two passes a frame, so it ends in about half of 1 / fadeSpeed; the scene
    // changes were timed with that.
    static constexpr int kPassesPerFrame = 2;

    Shared<Texture> fadeOutTexture;
    float fadeSpeed = 1;
    bool firstDelayMode = false;
    float firstDelayTime = 1;
    bool fadeOnStart = true;
    float alpha = 1;
    int fadeDir = -1;
    bool m_bComplete = false;
    bool m_bCompleteFadeIn = false;
    bool m_bRunning = false;

    // Towards clear.
    void fadeIn();
    // Towards covered.
    void fadeOut();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Pass(float seconds);

    Ref<ScreenCover> _cover;
    float _curTime = 0;
};

class FadeObjectInOut : public Component {
public:
    static void Describe(Binder<FadeObjectInOut>& b);

    float fadeDelay = 0;
    float fadeTime = 0.5f;
    bool fadeInOnStart = false;
    bool fadeOutOnStart = false;
    Callback<> callbackEnd;

    void FadeIn() { FadeIn(fadeTime); }
    void FadeIn(float seconds);
    void FadeOut() { FadeOut(fadeTime); }
    void FadeOut(float seconds);
    void SetFadeOut(Callback<> done, float seconds);
    // The largest opacity among the renderers' colours; 0 without any.
    float MaxAlpha() const;

    void Start() override;

private:
    Routine StartFades();
    Routine Fade(float seconds);

    std::vector<Color> _colors;
    bool _initialFadeIn = false;
};

}  // namespace corvane
