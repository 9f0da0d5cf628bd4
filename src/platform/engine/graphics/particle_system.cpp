/*
 * Emits, moves and draws the particles of one effect. Begin sets the clock, LateUpdate advances it
 * through Simulate, and RunEmission turns the elapsed time into whole particles. Simulate marks
 * the mesh stale, and Draw or GetBounds rebuilds it when next asked. Particles are stored either
 * in world space, placed once at birth, or in the emitter's space, placed anew at each draw; Emit,
 * Simulate and ParticlesToWorld must agree on which.
 */
#include "platform/engine/graphics/particle_system.h"

#include "platform/base/random.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/bounds_transform.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestTime = 0.01f;
constexpr float kPrewarmStep = 0.05f;

// Not the game's source: how an effect looks must not change what happens.
Random& Scatter() {
    static Random random(1);
    return random;
}

float Between(FloatRange range) {
    return LerpUnclamped(range.min, range.max, Scatter().Value());
}

Vec2 Heading(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

}  // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    const Vec4 numbers = ParseVector(text, Vec4(ParseVector(text).x));
    return {numbers.x, numbers.y};
}

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Binder<ParticleSystem>& b) {
    using P = ParticleSystem;
    b.Field("sprite", &P::Art).Field("playOnEnable", &P::PlayOnEnable).Field("loop", &P::Loop);
    b.Field("prewarm", &P::Prewarm).Field("delay", &P::Delay).Field("duration", &P::Duration);
    b.Field("rate", &P::Rate).Field("bursts", &P::Bursts).Field("max", &P::MaxParticles);
    b.Field("shape", &P::Shape).Field("radius", &P::Radius).Field("box", &P::BoxSize);
    b.Field("direction", &P::Direction).Field("spread", &P::Spread);
    b.Field("lifetime", &P::Lifetime).Field("speed", &P::StartSpeed).Field("size", &P::StartSize);
    b.Field("rotation", &P::StartRotation).Field("spin", &P::Spin);
    b.Field("gravity", &P::GravityModifier).Field("drag", &P::Drag).Field("stretch", &P::Stretch);
    b.Field("colorOverLife", &P::ColorOverLife).Field("alphaOverLife", &P::AlphaOverLife);
    b.Field("sizeOverLife", &P::SizeOverLife).Field("space", &P::Space).Field("scaling", &P::Scaling);
    b.METHOD(Play).METHOD(Stop);
}

void ParticleSystem::Play() {
    for (const auto& system : GetObject()->GetAllInChildren<ParticleSystem>()) {
        // A system that is still emitting is left alone, so playing twice does not restart its
        // delay or cycle.
        if (!system->_emitting) system->Begin();
    }
}

void ParticleSystem::Stop() {
    // Particles already out live on to their end, as LateUpdate keeps simulating while there are
    // some left.
    for (const auto& system : GetObject()->GetAllInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::Clear() {
    for (const auto& system : GetObject()->GetAllInChildren<ParticleSystem>()) system->_particles.clear();
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (IsRunning() && (_emitting || !_particles.empty())) return true;
    // The list already reaches down the whole tree, so each system is asked about itself alone.
    return withChildren && std::ranges::any_of(GetObject()->GetAllInChildren<ParticleSystem>(),
                                               [](const auto& system) { return system->IsPlaying(false); });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _emitting = false;
    _particles.clear();
}

// Nothing is emitted before the late update, because an effect is placed only after it has been spawned.
void ParticleSystem::Begin() {
    _emitting = true;
    // Time below zero is the delay still to run; RunEmission owes nothing by rate for it.
    _time = -Delay;
    _owed = 0;
}

void ParticleSystem::LateUpdate() {
    // Begin sets exactly this time, so the test holds at the first late update of a run. Stepping
    // through the longest lifetime fills the effect as if it had been running: a lifetime of 1
    // takes about 20 steps.
    if (_emitting && Prewarm && Loop && _time == -Delay && _particles.empty()) {
        for (float warmed = 0; warmed < Lifetime.max; warmed += kPrewarmStep) Simulate(kPrewarmStep);
    }
    if ((_emitting || !_particles.empty()) && Time::Delta() > 0) Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
    Vec2 down(0, -1);
    if (GravityModifier != 0 && Space == ParticleSpace::Local) {
        // Turns the world's down into the emitter's space, so particles kept there still fall
        // downwards when the object is rotated.
        down = Normalized(GetObject()->ToLocal(GetObject()->Position() + Vec3(down, 0)));
    }
    const Vec2 pull = down * (kGravity * GravityModifier * seconds);
    // An exponential slows by the same share however the time is cut: with a drag of 2, half a
    // second leaves about 0.37 of the speed in one step or in ten.
    const float slowing = std::exp(-Drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull) * slowing;
        particle.position += Vec3(particle.velocity * seconds, 0);
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Runs after the ageing and the removal, so new particles start at age 0 where they were
    // emitted, and the places of expired ones are free under the maximum.
    RunEmission(seconds);
    _meshStale = true;
}

void ParticleSystem::RunEmission(float seconds) {
    // The floor keeps the loop below moving: a looping cycle of no length would use up no time and
    // never end.
    const float duration = std::max(Duration, kShortestTime);
    while (_emitting && seconds > 0) {
        // A step that crosses the end of a cycle is split there. With a duration of 1, a time of
        // 0.9 and a step of 0.3, the first pass covers 0.9 to 1 and the second 0 to 0.2.
        const bool endsCycle = _time + seconds >= duration;
        const float until = endsCycle ? duration : _time + seconds;
        _owed += Rate * std::max(until - std::max(_time, 0.0f), 0.0f);
        for (const Vec2& burst : Bursts) {
            // The start counts and the end does not, so a burst on the border of two steps goes
            // off once.
            if (burst.x >= _time && burst.x < until) _owed += burst.y;
        }
        // The fraction is carried over: a rate of 10 in steps of 0.016 s owes 0.16 each, and the
        // first particle comes with the seventh step.
        const float whole = std::floor(_owed);
        _owed -= whole;
        Emit(static_cast<int>(whole));

        seconds = endsCycle ? seconds - (duration - _time) : 0;
        _time = endsCycle ? 0 : until;
        _emitting = Loop || !endsCycle;
    }
}

void ParticleSystem::Emit(int count) {
    // What does not fit under the maximum is dropped, not made up later, since RunEmission has
    // already taken it off what is owed.
    count = std::min(count, MaxParticles - ParticleCount());
    if (count <= 0) return;
    const Mat4 toParticles = Space == ParticleSpace::World ? EmitterToWorld() : Mat4(1);
    for (int i = 0; i < count; ++i) {
        Particle& particle = _particles.emplace_back(NewParticle());
        particle.position = toParticles * Vec4(particle.position, 1);
        // The zero in the last place leaves out the emitter's translation, which must not add to a
        // velocity.
        particle.velocity = toParticles * Vec4(particle.velocity, 0, 0);
        particle.size *= glm::length(Vec3(toParticles[1]));
    }
}

ParticleSystem::Particle ParticleSystem::NewParticle() const {
    const float around = Between({0, 360});
    // The root spreads particles evenly over a disc.
    const float distance = Radius * (Shape == EmitterShape::Ring ? 1 : std::sqrt(Scatter().Value()));
    Vec3 position(Heading(around) * distance, 0);
    if (Shape == EmitterShape::Box) {
        for (int axis = 0; axis < 3; ++axis) position[axis] = BoxSize[axis] * Between({-0.5f, 0.5f});
    }
    const bool outwards = Shape == EmitterShape::Circle || Shape == EmitterShape::Ring;
    // Circles and rings reuse the angle of the particle's place, so it flies away from the centre.
    // Spread goes to either side: 30 gives a fan of 60 degrees.
    const Vec2 heading = Heading((outwards ? around : Direction) + Between({-Spread, Spread}));
    return {.position = position,
            .velocity = heading * Between(StartSpeed),
            .size = Between(StartSize),
            .rotation = Between(StartRotation),
            .spin = Between(Spin),
            .age = 0,
            .lifetime = std::max(Between(Lifetime), kShortestTime)};
}

Mat4 ParticleSystem::EmitterToWorld() const {
    const Object& object = *GetObject();
    Mat4 matrix = object.WorldMatrix();
    if (Scaling == ParticleScaling::Hierarchy) return matrix;
    // The axes keep their directions, so that an effect on a mirrored figure is mirrored too.
    for (int axis = 0; axis < 3; ++axis) {
        // The sign is already in the direction, hence the absolute value: under a parent scaled by
        // 3, an own scale of -2 gives an axis of -2 instead of -6. The translation column stays
        // untouched.
        matrix[axis] = Vec4(Normalized(matrix[axis]) * std::abs(object.LocalScale()[axis]), 0);
    }
    return matrix;
}

Mat4 ParticleSystem::ParticlesToWorld() const {
    return Space == ParticleSpace::World ? Mat4(1) : EmitterToWorld();
}

Color ParticleSystem::ColorAt(float life) const {
    Color color;
    if (!ColorOverLife.empty()) {
        // Colours are spaced evenly over the life: with three of them, a life of 0.75 gives place
        // 1.5, halfway from the second to the third.
        const float place = life * (ColorOverLife.size() - 1);
        const auto before = static_cast<size_t>(place);
        color =
            Lerp(ColorOverLife[before], ColorOverLife[std::min(before + 1, ColorOverLife.size() - 1)], place - before);
    }
    return color.WithAlpha(color.a * AlphaOverLife.Evaluate(life));
}

void ParticleSystem::RefreshMesh() {
    // Taking the flag down here lets GetBounds and Draw share one rebuild after a simulation step.
    if (!std::exchange(_meshStale, false)) return;
    const Sprite& sprite = Art ? *Art : *Sprite::SoftDot();
    const Rect uv = sprite.Uv();
    const float tallness = sprite.PixelSize().y / sprite.PixelSize().x;
    _mesh.Reset(sprite.Page);
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float size = particle.size * SizeOverLife.Evaluate(life);
        const float speed = glm::length(particle.velocity);
        // Stretched particles point along their velocity and ignore their rotation. One at rest
        // has no direction to divide out, so it falls back to the rotation.
        const Vec2 heading = Stretch > 0 && speed > 0 ? particle.velocity / speed : Heading(particle.rotation);
        const Vec3 along(heading * (size + speed * Stretch), 0);
        const Vec3 across(Vec2(-heading.y, heading.x) * (size * tallness), 0);
        // Steps back from the particle's position by the pivot's share of each side, so that the
        // pivot lies on that position and the sprite turns about it.
        const Vec3 corner = particle.position - along * sprite.Pivot.x - across * sprite.Pivot.y;
        const Rgba color = Rgba::From(ColorAt(life));
        _mesh.AddQuad({corner, {uv.min.x, uv.max.y}, color}, {corner + across, uv.min, color},
                      {corner + along + across, {uv.max.x, uv.min.y}, color}, {corner + along, uv.max, color});
    }
}

void ParticleSystem::Draw(DrawList& list) {
    // Clear and OnDisable empty the particles without marking the mesh stale, so this test, not
    // the mesh, tells that there is nothing to draw.
    if (_particles.empty()) return;
    RefreshMesh();
    list.Add(_mesh, ParticlesToWorld(), Style());
}

Bounds ParticleSystem::GetBounds() {
    if (_particles.empty()) return Renderer::GetBounds();
    RefreshMesh();
    return Transformed(_mesh.LocalBounds(), ParticlesToWorld());
}

}  // namespace corvane
