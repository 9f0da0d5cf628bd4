// Emits and draws short-lived sprites in its object's x-y plane.
#pragma once

#include <vector>

#include "platform/engine/animation/easing.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

// Where particles appear. From a Circle or Ring they fly outwards; from a Cone (a disc) or Box along `Direction`.
NAMED_ENUM(EmitterShape, uint8_t, Circle, Ring, Cone, Box);
// Local particles move with the emitter; World ones stay where they were emitted.
NAMED_ENUM(ParticleSpace, uint8_t, Local, World);
// Local scaling ignores the scale of the parents.
NAMED_ENUM(ParticleScaling, uint8_t, Hierarchy, Local);

// Written "0.3 0.6", or "0.5" for no variation.
struct FloatRange {
    float min = 0;
    float max = min;

    static FloatRange Parse(std::string_view text);
    void Scale(float factor) { *this = {min * factor, max * factor}; }
};

class ParticleSystem : public Renderer {
public:
    static void Describe(Binder<ParticleSystem>& b);

    // A soft dot when there is none.
    Shared<Sprite> Art;
    bool PlayOnEnable = true;
    bool Loop = false;
    // A looping system starts as if it had been running for a particle's life.
    bool Prewarm = false;
    float Delay = 0;
    float Duration = 1;
    // Particles a second.
    float Rate = 0;
    // Each is a time within the duration and a count.
    std::vector<Vec2> Bursts;
    int MaxParticles = 500;

    EmitterShape Shape = EmitterShape::Circle;
    float Radius = 0;
    Vec3 BoxSize{1, 1, 0};
    // Degrees counter-clockwise from +x, and how far to either side of it a particle may head.
    float Direction = 90;
    float Spread = 0;

    // Each particle draws its own of these. Size is the width; angles are degrees.
    FloatRange Lifetime{1};
    FloatRange StartSpeed{0};
    FloatRange StartSize{1};
    FloatRange StartRotation{0};
    FloatRange Spin{0};

    // 1 is the Earth's, with a unit for a metre.
    float GravityModifier = 0;
    // The rate at which speed dies away, per second.
    float Drag = 0;
    // Above 0, the sprite's +x points along its flight and it is longer by this many seconds of travel.
    float Stretch = 0;
    // Evenly spaced over a particle's life.
    std::vector<Color> ColorOverLife;
    Curve AlphaOverLife{{{0, 1}, {0.6f, 1}, {1, 0}}};
    Curve SizeOverLife{{{0, 1}, {1, 1}}};
    ParticleSpace Space = ParticleSpace::Local;
    ParticleScaling Scaling = ParticleScaling::Hierarchy;

    // These three also act on the active systems below this one.
    // Starts emitting afresh, unless it is emitting already.
    void Play();
    // Ends the emission; the particles live out their lives.
    void Stop();
    void Clear();
    // Still emitting, or with particles left.
    bool IsPlaying(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(DrawList& list) override;
    Bounds GetBounds() override;

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float size;
        float rotation;
        float spin;
        float age;
        float lifetime;
    };

    void Begin();
    void Simulate(float seconds);
    void RunEmission(float seconds);
    void Emit(int count);
    Particle NewParticle() const;
    Mat4 EmitterToWorld() const;
    Mat4 ParticlesToWorld() const;
    Color ColorAt(float life) const;
    void RefreshMesh();

    std::vector<Particle> _particles;
    bool _emitting = false;
    // Within the current cycle; negative during the delay.
    float _time = 0;
    float _owed = 0;
    bool _meshStale = false;
    Mesh _mesh;
};

}  // namespace corvane
