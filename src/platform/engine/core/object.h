// A node of the scene tree: a name, a placement, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

struct TemplateOrigin;

// Whether a search also enters inactive objects.
enum class Search { Active, All };

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int UI2 = 8;
// "Character_Book": the collection book's large models, which only the book page's own camera films.
inline constexpr int CharacterBook = 13;
}  // namespace Layers

// A bit for each per-frame hook (physics, update, late update) that T overrides, so that the others cost nothing.
template <class T>
constexpr uint8_t FrameHooksOf() {
    using Inherited = void (Component::*)();
    // clang-format off
    return (requires { { &T::PhysicsUpdate } -> std::same_as<Inherited>; } ? 0 : 1) |
           (requires { { &T::Update } -> std::same_as<Inherited>; } ? 0 : 2) |
           (requires { { &T::LateUpdate } -> std::same_as<Inherited>; } ? 0 : 4);
    // clang-format on
}

class Object final : public Entity {
public:
    // Takes the parent's layer. Without a parent it becomes a root of the active scene.
    static Ref<Object> Create(std::string name, const Ref<Object>& parent = nullptr);
    // The first active object of that name in the loaded scenes.
    static Ref<Object> FindNamed(std::string_view name);
    template <class T>
    static Ref<T> FindComponent(Search search = Search::Active) {
        return static_cast<T*>(FirstInScenes(&Is<T>, search));
    }
    template <class T>
    static Refs<T> FindComponents(Search search = Search::Active) {
        return Cast<T>(AllInScenes(&Is<T>, search));
    }
    // The roots of all loaded scenes and the kept ones, oldest first.
    static Refs<Object> Roots();
    // Every object alive, in scenes or put away, active or not: what a leak makes grow.
    static int CountAlive();
    // Changes whenever any object is made, moved in the tree, switched on or off, given a layer or destroyed.
    static uint64_t TreeVersion();
    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and under active parents only.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    // Takes effect at the end of the frame, and may be repeated.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();
    // Waiting for the end of the frame to be destroyed.
    bool IsDoomed() const { return _doomed; }
    // Moves this object's root out of its scene, so that it survives scene loads.
    void KeepAcrossScenes();

    Ref<Object> Parent() const { return _parent; }
    Ref<Object> Root();
    // Keeps the placement in the world unless told otherwise.
    void SetParent(const Ref<Object>& parent, bool keepWorldPlacement = true);
    // Also true for `ancestor` itself.
    bool IsUnder(const Ref<Object>& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Ref<Object> Child(int index) const;
    // A copy, so the tree may change during a loop over it.
    Refs<Object> Children() const;
    // For tight loops that leave the tree alone.
    const std::vector<std::unique_ptr<Object>>& OwnedChildren() const { return _children; }
    void DestroyChildren();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child by name, or by a path such as "window/title"; active or not.
    Ref<Object> Find(std::string_view path) const;
    // The first descendant of that name, depth first.
    Ref<Object> FindDescendant(std::string_view name, Search search = Search::All) const;

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalEulerAngles() const { return ToEuler(_rotation); }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);
    // No offset, no rotation, scale one.
    void ResetPlacement();

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // The product of the scales down the tree.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    Vec3 ToLocal(Vec3 worldPoint) const;
    const Mat4& WorldMatrix() const {
        if (_matrixStale) RefreshMatrix();
        return _matrix;
    }
    // Changes whenever WorldMatrix does.
    uint32_t MatrixVersion() const {
        if (_matrixStale) RefreshMatrix();
        return _matrixVersion;
    }

    template <class T>
    Ref<T> Add() {
        T* component = new T;
        Attach(std::unique_ptr<Component>(component), FrameHooksOf<T>());
        Wake(*component);
        return component;
    }
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> existing = Get<T>();
        return existing ? existing : Add<T>();
    }
    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(First(&Is<T>));
    }
    template <class T>
    Refs<T> GetAll() const {
        return Cast<T>(All(&Is<T>));
    }
    // These look at this object too, first, whether or not it is active.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::Active) const {
        return static_cast<T*>(FirstBelow(&Is<T>, search));
    }
    template <class T>
    Refs<T> GetAllInChildren(Search search = Search::Active) const {
        return Cast<T>(AllBelow(&Is<T>, search));
    }
    template <class T>
    Ref<T> GetInParent() const {
        return static_cast<T*>(FirstAbove(&Is<T>));
    }
    // For tight loops that add and remove nothing; the way to ask for an interface that is not a component.
    const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return _components; }

private:
    friend class Template;
    friend class World;
    using Filter = bool (*)(const Component&);
    using Found = std::vector<Component*>;

    template <class T>
    static bool Is(const Component& component) {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&component) != nullptr;
        }
    }
    template <class T>
    static Refs<T> Cast(const Found& found) {
        Refs<T> refs;
        for (Component* component : found) refs.emplace_back(static_cast<T*>(component));
        return refs;
    }

    explicit Object(std::string name);
    static Component* FirstInScenes(Filter filter, Search search);
    static Found AllInScenes(Filter filter, Search search);
    Component* First(Filter filter) const;
    Component* FirstBelow(Filter filter, Search search) const;
    Component* FirstAbove(Filter filter) const;
    Found All(Filter filter) const;
    Found AllBelow(Filter filter, Search search) const;
    void Attach(std::unique_ptr<Component> component, uint8_t frameHooks);
    void Wake(Component& component);
    std::vector<std::unique_ptr<Object>>& Siblings() const;
    void InvalidateMatrix();
    void RefreshMatrix() const;

    mutable Mat4 _matrix{1};
    Vec3 _position{0};
    Quat _rotation = kNoRotation;
    Vec3 _scale{1};
    mutable uint32_t _matrixVersion = 0;
    mutable bool _matrixStale = true;
    bool _activeSelf = true;
    bool _active = true;
    bool _doomed = false;
    bool _dying = false;
    int _layer = Layers::Default;
    int _scene = 0;  // of a root
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag;
    std::shared_ptr<const TemplateOrigin> _origin;
    int _templateNode = 0;
};

// These accept none.
void Destroy(const Ref<Object>& object);
void DestroyNow(const Ref<Object>& object);

}  // namespace corvane
