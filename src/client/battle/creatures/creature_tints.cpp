// The renderer side of a creature: which renderers can be tinted, the colour each shows, the timed fades of the
// selection highlight and of death, the art bounds with the pick collider, and the sorting group. A renderer's Tint is
// its material colour, which is captured once; the creature writes only Shade, one block per renderer.
#include <algorithm>

#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

namespace {

constexpr std::string_view kFadeOut = "FadeSequenceOutColor";
constexpr std::string_view kFadeIn = "FadeSequenceFadein";
constexpr std::string_view kDeathFade = "FadeSequence";
constexpr std::string_view kHitFlash = "HitFlash";
constexpr float kHitFlashSeconds = 0.16f;
// A block never written reads as this.
constexpr Color kUnwritten{0, 0, 0, 0};

Color Blend(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void Creature::InitRendererObjects() {
    rendererObjects.clear();
    _listRendererBlock.clear();
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>(Search::All)) {
        if (renderer->GetObject()->IsDoomed() || renderer->Tint.a == 0) continue;
        rendererObjects.push_back(renderer);
        const bool written =
            renderer->Shade.r != 1 || renderer->Shade.g != 1 || renderer->Shade.b != 1 || renderer->Shade.a != 1;
        _listRendererBlock.push_back(written ? std::optional<Color>(renderer->Shade) : std::nullopt);
    }
    // The captured material colours belong to the old renderers; a running fade takes them anew.
    colors.reset();
    _renderersFound = true;
}

void Creature::ApplyBlock(size_t index) {
    if (const Ref<Renderer>& renderer = rendererObjects[index]) {
        renderer->Shade = _listRendererBlock[index].value_or(kUnwritten);
    }
}

void Creature::WriteBlock(size_t index, Color color) {
    if (index >= _listRendererBlock.size()) return;
    _listRendererBlock[index] = color;
    ApplyBlock(index);
}

void Creature::SetColor(Color color) {
    for (size_t i = 0; i < rendererObjects.size(); ++i) {
        _listRendererBlock[i] = color;
        ApplyBlock(i);
    }
}

void Creature::ResetColor() {
    for (const Ref<Renderer>& renderer : rendererObjects) {
        if (renderer) renderer->Shade = Color::White();
    }
}

float Creature::MaxAlpha() const {
    float alpha = 0;
    for (const std::optional<Color>& block : _listRendererBlock) alpha = std::max(alpha, block.value_or(kUnwritten).a);
    return alpha;
}

void Creature::FadeOut() {
    StopRoutine(kFadeOut);
    StopRoutine(kFadeIn);
    StartRoutine(FadeSequence(-0.5f, Fade::OutColor), kFadeOut);
}

void Creature::FadeIn(float time) {
    StopRoutine(kFadeOut);
    StopRoutine(kFadeIn);
    StartRoutine(FadeSequence(time, Fade::In), kFadeIn);
}

RoutineHandle Creature::DieFadeOut() {
    return StartRoutine(FadeSequence(-0.5f, Fade::Death), kDeathFade);
}

// Each frame blends from the colour of the previous one, so the approach is not linear; the last frame reaches the
// target exactly. The death fade ends in the frame in which it writes an alpha of 0.
Routine Creature::FadeSequence(float fadingTime, Fade kind) {
    if (kind != Fade::Death) {
        while (!_renderersFound) co_await NextFrame();
    }
    const float speed = 1 / fadingTime;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Color stageTint = map ? map->ObjectFadeInColor : Color::Grey();
    std::optional<float> level;
    while (true) {
        // Made once, and again when the renderer list was rebuilt under a running fade (a transformation).
        if (!colors || colors->size() != rendererObjects.size()) {
            colors.emplace();
            for (const Ref<Renderer>& renderer : rendererObjects)
                colors->push_back(renderer ? renderer->Tint : kUnwritten);
            if (kind != Fade::Death) {
                for (size_t i = 0; i < rendererObjects.size(); ++i) _listRendererBlock[i] = (*colors)[i];
            }
        }
        if (!level) level = MaxAlpha();
        float& a = *level;
        if (!((fadingTime < 0 && a >= 0) || (fadingTime > 0 && a <= 1))) co_return;
        a += Time::Delta() * speed;
        for (size_t i = 0; i < rendererObjects.size(); ++i) {
            const Color current = _listRendererBlock[i].value_or(kUnwritten);
            if (kind == Fade::Death) {
                const float alpha = std::clamp(std::min(current.a, a), 0.0f, (*colors)[i].a);
                _listRendererBlock[i] = Color{current.r, current.g, current.b, alpha};
                ApplyBlock(i);
                if (alpha == 0) co_return;
                continue;
            }
            _listRendererBlock[i] =
                kind == Fade::In ? Blend(current, Color::White(), a) : Blend(current, stageTint, 1 - a);
            ApplyBlock(i);
        }
        co_await NextFrame();
    }
}

void Creature::FitCollider() {
    const Ref<Object>& object = GetObject();
    bound = Common::GetMaxBound(*object);
    const Vec3 position = object->Position();
    _collier = object->GetOrAdd<corvane::BoxCollider>();
    const Ref<corvane::BoxCollider> art = _animator && _animator->ColliderArt() ? _animator->BoxCollider() : nullptr;
    if (art) {
        const Bounds box = art->GetBounds();
        _collier->Center = box.Center() - position;
        _collier->Size = box.Size();
        return;
    }
    _collier->Center = bound.Center() - position;
    _collier->Size = {bound.Size().x, bound.Size().y, 1};
}

void Creature::FlashHit() {
    if (!_renderersFound) InitRendererObjects();
    StopRoutine(kHitFlash);
    StartRoutine(HitFlash(), kHitFlash);
}

Routine Creature::HitFlash() {
    for (float elapsed = 0;; elapsed += Time::Delta()) {
        const float flash = std::max(0.0f, 1 - elapsed / kHitFlashSeconds);
        for (const Ref<Renderer>& renderer : rendererObjects) {
            if (renderer) renderer->Flash = flash;
        }
        if (flash <= 0) co_return;
        co_await NextFrame();
    }
}

Bounds Creature::GetRealTimeBoundBox() const {
    return Common::GetMaxBoundMesh(*GetObject());
}

Bounds Creature::GetColliderBound() const {
    return _collier ? _collier->GetBounds() : Bounds{};
}

int Creature::GetSortingOrder() const {
    return _sortingGroup ? _sortingGroup->SortingOrder : 0;
}

}  // namespace corvane
