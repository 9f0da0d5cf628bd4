// Small operations that screens and scene code share: finding named parts of a tree, placing a child, curves and
// angles, count and grade texts, and text files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/fields.h"
#include "platform/base/files.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Camera;

namespace FindChildRecursion {
// The first descendant of that name: a direct child first, then each child's tree in turn; never `parent` itself.
Ref<Object> FindEnd(const Ref<Object>& parent, std::string_view name);
// The same, but at every level a node's own name is tested before its children, `parent` included.
Ref<Object> FindEndContainMy(const Ref<Object>& parent, std::string_view name);
}  // namespace FindChildRecursion

namespace CommonUtils {
// Makes `child` a child of `parent` with no offset, rotation or scale of its own.
void SetParent(const Ref<Object>& parent, const Ref<Object>& child);
// The file, else the file with ".txt" added; none when neither can be read.
std::optional<std::string> ReadTextFile(const Path& file);
void WriteTextFile(const Path& file, std::string_view text);
}  // namespace CommonUtils

namespace UtilityEx {
// The first active object of the loaded scenes with that name.
Ref<Object> FindGameObjectByName(std::string_view name);
// `obj` itself when it has the name, else the first of its active descendants, depth first.
Ref<Object> FindChildGameObjectByName(const Ref<Object>& obj, std::string_view name);
// Where the first active camera of that name stands; the origin when there is none.
Vec3 GetCameraPosition(std::string_view name);

Vec3 GetVector3Lerp(Vec3 from, Vec3 to, float step);
int64_t Lerp(int64_t from, int64_t to, float step);
Vec3 GetVector3CatmullRom(Vec3 v1, Vec3 v2, Vec3 v3, Vec3 v4, float step);
Vec3 GetVector3Bezier3Curve(Vec3 v1, Vec3 v2, Vec3 v3, float step);
float GetDistance(Vec3 from, Vec3 to);
float GetStepValue(float start, float end, float step);
// Radians from +y towards +x: 0 up, pi/2 right, pi down, -pi/2 left.
float GetRadian(float x1, float y1, float x2, float y2);
// Degrees within 0..360; exactly 360 stays 360.
float GetDegree(float radians);
// Degrees within 0..360, with 360 given as 0.
float GetDirection(float degrees);
// A joystick angle turned into the world by the main camera's yaw, forwards and back.
float GetDirectionAddCamDirection(float degrees);
float GetDirectionMinusCamDirection(float degrees);
// The side of `forward` on which `target` lies, seen along `up`: 1, -1 or 0.
int AngleDir(Vec3 forward, Vec3 target, Vec3 up);
// The angle from `forward` to `target` in degrees, counter-clockwise about +z, from 0 to 360.
float ContAngle(Vec3 forward, Vec3 target);
// The point's viewport coordinates on that camera lie within 0..1, whatever its depth.
bool CheckPosInCamFrustum(const Camera& camera, Vec3 position);
// A rectangle in pixels about the screen's centre, as shares of the screen: centre x and y, half width and height.
Vec4 WorldToscreenDimension(Vec4 world);

// "1,234,567".
std::string SetCountComma(int64_t count);
inline std::string SetCountComma(int32_t count) {
    return SetCountComma(static_cast<int64_t>(count));
}
inline std::string SetCountComma(uint32_t count) {
    return SetCountComma(static_cast<int64_t>(count));
}
// A whole value grouped like a count; one with a fraction as DecimalPointForUI gives it.
std::string SetCountComma(double count);
// The shortest of the plain, 0-, 1- and 2-decimal forms that reads the same as the value rounded to 3 decimals.
std::string DecimalPointForUI(float value);
// The colour markup of an item grade.
std::string_view GetItemGradeColorText(int grade);
// The first `limitLength` characters and the ellipsis when the text is longer; unchanged for a limit of 0 or less.
std::string ClampText(std::string_view value, int limitLength, std::string_view ellipsisText);
// "2019.3.7".
std::string MakeDateTimeToStringForYearMonthDay(DateTime date);
// Whole seconds from `now` to `hour` o'clock: `day` days on once the hour has passed today, `day` - 1 before it.
int64_t RemainOpenTimeSeconds(int hour, int day, DateTime now);
// The query that makes a cached bundle download again once its hash changes.
std::string MakeHashVerForAssetBundle(std::string_view hash);
std::string EncodeTo64(std::string_view text);
// None for a text that is not Base64.
std::optional<std::string> DecodeFrom64(std::string_view encoded);
int64_t DateTimeToUnixTimestamp(DateTime utc);
// Creates or replaces the file with exactly the text.
void WriteFile(const Path& file, std::string_view text);
std::string GetFileTitle(std::string_view path);
// The object's name, empty for none.
std::string GetFileTitle(const Object* object);
std::string GetResourcePath(const Object* object);
// Some network interface besides the loopback one is up.
bool InternetStatus();

template <class E>
constexpr size_t GetEnumFieldCount() {
    if constexpr (NamedEnum<E>) {
        return Enumerators<E>().size();
    } else {
        return 0;
    }
}

// A copy that shares nothing with the original: records reached through shared pointers, also inside lists and
// the members of a record's field list, are copied in turn. Graphs with cycles are not supported.
template <class T>
T DeepCopy(const T& value);

namespace detail {
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void DetachInPlace(T& value) {
    if constexpr (IsShared<T>::value) {
        if (value) value = std::make_shared<typename T::element_type>(DeepCopy(*value));
    } else if constexpr (IsVector<T>::value) {
        for (auto& element : value) DetachInPlace(element);
    } else if constexpr (Record<T>) {
        ForEachField(value, [](std::string_view, auto& member) { DetachInPlace(member); });
    }
}
}  // namespace detail

template <class T>
T DeepCopy(const T& value) {
    T copy = value;
    detail::DetachInPlace(copy);
    return copy;
}
}  // namespace UtilityEx

// Marks an object whose touch leaves an open panel, such as the battle log, open. Its presence is all there is.
class CheckUtil : public Component {
public:
    static void Describe(Binder<CheckUtil>&) {}
};

// Marks a buff icon that has no picture, so that the battle's creature info leaves it out of its table.
class ignoreTabel : public Component {
public:
    static void Describe(Binder<ignoreTabel>&) {}
};

// The range of angles, in degrees, that one transform may turn through; set on the object for whoever turns it.
class AngleLimitNode : public Component {
public:
    static void Describe(Binder<AngleLimitNode>& b);

    Ref<Object> Transform;
    float min = 0;
    float max = 0;
};

// Marks an object for the editor's outline view; the game gives it no meaning.
class IHierarchyIcon : public Component {
public:
    static void Describe(Binder<IHierarchyIcon>&) {}
};

// Two values set on an object of a test scene.
class testMap : public Component {
public:
    static void Describe(Binder<testMap>& b);

    int param1 = 0;
    std::string param2;
};

// Remembers whether an object was shown, for whoever shows and hides it.
class GameObjectActiveCheck : public Component {
public:
    static void Describe(Binder<GameObjectActiveCheck>& b);

    bool originalActive = false;
};

// Fits a perspective camera's view to the window so that the design's width always shows.
class CameraScreenResolution : public Component {
public:
    static void Describe(Binder<CameraScreenResolution>& b);

    // Slightly below 16/9, as designed.
    float defaultAspect = 1.777777f;

    void Start() override;
    void Update() override;

private:
    Ref<Camera> _cam;
    float _defaultWidth = 0;
    bool _resetGo = true;
};

}  // namespace corvane
