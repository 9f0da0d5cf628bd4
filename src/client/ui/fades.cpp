/*
 * Fades a picture over the whole screen, or the renderers under one object. The screen fade moves
 * alpha in LateUpdate in the direction set by fadeIn or fadeOut, and raises flags when it arrives.
 * The object fade is a routine named "Fade", so starting one stops the one under way, and a
 * fade-out that runs to its end calls the stored callback.
 */
#include "client/ui/fades.h"

#include <algorithm>

#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/graphics/screen_cover.h"

namespace corvane {

REGISTER_COMPONENT(FadeInOutEx);
REGISTER_COMPONENT(FadeObjectInOut);

void FadeInOutEx::Describe(Binder<FadeInOutEx>& b) {
    b.OPTIONAL(fadeOutTexture).OPTIONAL(fadeSpeed).OPTIONAL(firstDelayMode).OPTIONAL(firstDelayTime);
    b.OPTIONAL(fadeOnStart);
}

void FadeInOutEx::fadeIn() {
    m_bRunning = true;
    fadeDir = -1;
    // Fading in reveals the scene, so the cover goes from opaque to clear. Only this direction's
    // completion flag is reset; the one from an earlier fade-out stays as it was.
    alpha = 1;
    _curTime = 0;
    m_bCompleteFadeIn = false;
}

void FadeInOutEx::fadeOut() {
    m_bRunning = true;
    fadeDir = 1;
    alpha = 0;
    _curTime = 0;
    m_bComplete = false;
}

void FadeInOutEx::Start() {
    _cover = GetObject()->GetOrAdd<ScreenCover>();
    if (fadeOnStart) {
        fadeIn();
    } else {
        alpha = 0;
    }
    LateUpdate();
}

void FadeInOutEx::LateUpdate() {
    // Each pass gets the whole frame time, so kPassesPerFrame multiplies both the fade speed and
    // the rate at which the first delay runs down.
    for (int pass = 0; pass < kPassesPerFrame; ++pass) Pass(Time::Delta());
}

void FadeInOutEx::Pass(float seconds) {
    // Without a picture or a cover the fade stands still and raises no completion flag.
    if (!fadeOutTexture || !_cover) return;
    if (firstDelayMode) {
        _curTime += seconds;
        // The pass that ends the delay does not move alpha yet. fadeIn and fadeOut reset the count
        // but do not turn the delay on again.
        if (_curTime >= firstDelayTime) firstDelayMode = false;
    } else {
        alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * seconds, 0.0f, 1.0f);
    }
    _cover->Picture = fadeOutTexture;
    _cover->Tint = Color{1, 1, 1, alpha};
    // The clamp above lets alpha land exactly on 0 or 1, which these two checks depend on.
    if (fadeDir == -1 && alpha <= 0) {
        m_bCompleteFadeIn = true;
        m_bRunning = false;
    }
    if (fadeDir == 1 && alpha >= 1) {
        m_bComplete = true;
        m_bRunning = false;
    }
}

void FadeInOutEx::OnDestroy() {
    fadeOutTexture = nullptr;
}

void FadeObjectInOut::Describe(Binder<FadeObjectInOut>& b) {
    b.OPTIONAL(fadeDelay).OPTIONAL(fadeTime).OPTIONAL(fadeInOnStart).OPTIONAL(fadeOutOnStart);
}

void FadeObjectInOut::Start() {
    StartRoutine(StartFades(), "StartFades");
}

Routine FadeObjectInOut::StartFades() {
    // The start flags and fadeTime are read after this wait, so changes made during the delay
    // still count.
    co_await Seconds(fadeDelay);
    if (fadeInOnStart) {
        _initialFadeIn = true;
        FadeIn(fadeTime);
    }
    // A fade-out asked for on start wins over the fade-in.
    if (fadeOutOnStart) FadeOut(fadeTime);
}

void FadeObjectInOut::FadeIn(float seconds) {
    StopRoutine("Fade");
    StartRoutine(Fade(seconds), "Fade");
}

void FadeObjectInOut::FadeOut(float seconds) {
    StopRoutine("Fade");
    // The sign carries the direction: -2 means fading out over two seconds.
    StartRoutine(Fade(-seconds), "Fade");
}

// This only prepares the fade that StartFades begins, so it must come before fadeDelay has passed.
// Later it still stores the callback for the next fade-out, but starts none.
void FadeObjectInOut::SetFadeOut(Callback<> done, float seconds) {
    callbackEnd = std::move(done);
    fadeTime = seconds;
    fadeOutOnStart = true;
}

float FadeObjectInOut::MaxAlpha() const {
    float highest = 0;
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>()) {
        highest = std::max(highest, renderer->Tint.a);
    }
    return highest;
}

Routine FadeObjectInOut::Fade(float seconds) {
    const bool fadingOut = seconds < 0;
    const float speed = seconds != 0 ? 1 / seconds : (fadingOut ? -1e9f : 1e9f);
    const Refs<Renderer> renderers = GetObject()->GetAllInChildren<Renderer>();
    // The colours are taken once, at the first fade: a fade-in never goes above them.
    if (_colors.empty()) {
        for (const Ref<Renderer>& renderer : renderers) _colors.push_back(renderer->Tint);
    }
    // Starting from the highest current alpha lets a fade take over from an interrupted one
    // without a jump; only the fade-in on start begins at 0.
    float alpha = _initialFadeIn && !fadingOut ? 0 : MaxAlpha();
    _initialFadeIn = false;
    // The loop runs until alpha has passed its end, so the last step writes a full 0 or the full
    // base alpha. FadeOut(2) gives a speed of -0.5, from 1 to 0 in about two seconds.
    while (fadingOut ? alpha >= 0 : alpha <= 1) {
        alpha += Time::Delta() * speed;
        for (size_t i = 0; i < renderers.size() && i < _colors.size(); ++i) {
            if (!renderers[i]) continue;
            const Color base = _colors[i];
            // The base alpha is a ceiling: a renderer at 0.6 stays at 0.6 while alpha climbs from
            // 0.6 to 1.
            renderers[i]->Tint = {base.r, base.g, base.b, std::clamp(std::min(base.a, alpha), 0.0f, 1.0f)};
        }
        co_await NextFrame();
    }
    if (!fadingOut) co_return;
    // Cleared before the call, so it runs once and may itself store a new callback through
    // SetFadeOut.
    const Callback<> done = std::exchange(callbackEnd, nullptr);
    done();
}

}  // namespace corvane
