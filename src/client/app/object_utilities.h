// Small operations that screens and scene code share: finding named parts of a tree, placing a child, curves and
// angles, count and grade texts, and text files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/named_enum.h"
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
int AngleDir(Vec3 forward, Vec3 target, Vec3 up);
float ContAngle(Vec3 forward, Vec3 target);
// The point's viewport coordinates on that camera lie within 0..1, whatever its depth.
bool CheckPosInCamFrustum(const Camera& camera, Vec3 position);

// "1,234,567".
std::string SetCountComma(int64_t count);
// The colour markup of an item grade.
std::string_view GetItemGradeColorText(int grade);
// The first `limitLength` characters and the ellipsis when the text is longer; unchanged for a limit of 0 or less.
std::string ClampText(std::string_view value, int limitLength, std::string_view ellipsisText);
// "2019.3.7".
std::string MakeDateTimeToStringForYearMonthDay(DateTime date);
// Whole seconds from `now` to `hour` o'clock: `day` days on once the hour has passed today, `day` - 1 before it.
int64_t RemainOpenTimeSeconds(int hour, int day, DateTime now);
std::string GetFileTitle(std::string_view path);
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
