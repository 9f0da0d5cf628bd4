/*
 * Gives screens and scene code free functions that keep no state between calls: each works from
 * its arguments, and some also read the loaded scenes, the main camera, the screen size, files or
 * the network interfaces. The tree searches share two recursive helpers that differ in visiting
 * order, and the joystick functions share one turn and the main camera's yaw. The components at
 * the end mostly hold data for other code; CameraScreenResolution alone acts, measuring the camera
 * in Start and fitting it in Update.
 */
#include "client/app/object_utilities.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cmath>

#include "platform/base/digest.h"
#include "platform/base/number_format.h"
#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

// The constant the angles were designed with, kept so that they come out the same.
constexpr float kDesignedPi = 3.141592f;
constexpr float kDesignedHalfPi = 1.570796f;

// Two passes make a direct child win over a deeper one: with children A, which holds an X, and X
// itself, the direct X is returned, where SearchSelfFirst would give the one inside A.
Ref<Object> SearchChildrenFirst(const Object& parent, std::string_view name) {
    for (const auto& child : parent.OwnedChildren()) {
        if (child->Name() == name) return child.get();
    }
    for (const auto& child : parent.OwnedChildren()) {
        if (Ref<Object> found = SearchChildrenFirst(*child, name)) return found;
    }
    return nullptr;
}

// With `activeOnly` an inactive child is skipped with its whole tree, but the starting node itself
// is not tested.
Ref<Object> SearchSelfFirst(const Object& node, std::string_view name, bool activeOnly = false) {
    if (node.Name() == name) return const_cast<Object*>(&node);
    for (const auto& child : node.OwnedChildren()) {
        if (activeOnly && !child->IsActive()) continue;
        if (Ref<Object> found = SearchSelfFirst(*child, name, activeOnly)) return found;
    }
    return nullptr;
}

// The stick's angle, a quarter turn back, brought up from below zero.
float JoystickTurn(float degrees) {
    // A stick at 0 gives 270 and one at -180 gives 90. At -300 the sum is -30, which the second
    // test lifts to 330.
    float turned = degrees + 270;
    if (turned < -180) turned += 360;
    if (turned < 0) turned += 360;
    return turned;
}

float MainCameraYaw() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->GetObject()->EulerAngles().y : 0;
}

}  // namespace

Ref<Object> FindChildRecursion::FindEnd(const Ref<Object>& parent, std::string_view name) {
    return parent ? SearchChildrenFirst(*parent, name) : nullptr;
}

Ref<Object> FindChildRecursion::FindEndContainMy(const Ref<Object>& parent, std::string_view name) {
    return parent ? SearchSelfFirst(*parent, name) : nullptr;
}

void CommonUtils::SetParent(const Ref<Object>& parent, const Ref<Object>& child) {
    child->SetParent(parent);
    child->ResetPlacement();
}

std::optional<std::string> CommonUtils::ReadTextFile(const Path& file) {
    if (std::optional<std::string> text = ReadFile(file)) return text;
    // The suffix is appended, not exchanged: "notes" is tried as "notes.txt" and "a.csv" as
    // "a.csv.txt".
    return ReadFile(Path(file) += ".txt");
}

void CommonUtils::WriteTextFile(const Path& file, std::string_view text) {
    WriteFile(file, std::string(text) + "\n");
}

Ref<Object> UtilityEx::FindGameObjectByName(std::string_view name) {
    return Object::FindNamed(name);
}

Ref<Object> UtilityEx::FindChildGameObjectByName(const Ref<Object>& obj, std::string_view name) {
    return obj ? SearchSelfFirst(*obj, name, true) : nullptr;
}

Vec3 UtilityEx::GetCameraPosition(std::string_view name) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->GetObject()->IsActive() && camera->GetObject()->Name() == name) {
            return camera->GetObject()->Position();
        }
    }
    return Vec3(0);
}

Vec3 UtilityEx::GetVector3Lerp(Vec3 from, Vec3 to, float step) {
    return from + (to - from) * step;
}

int64_t UtilityEx::Lerp(int64_t from, int64_t to, float step) {
    // The cast cuts towards zero, so a half step from 10 to 15 gives 12 and from 15 to 10 gives
    // 13. The step is not clamped.
    return from + static_cast<int64_t>(static_cast<float>(to - from) * step);
}

// The curve runs from v2 at t = 0 to v3 at t = 1; v1 and v4 only shape how it leaves and arrives.
Vec3 UtilityEx::GetVector3CatmullRom(Vec3 v1, Vec3 v2, Vec3 v3, Vec3 v4, float t) {
    return 0.5f * (2.0f * v2 + (v3 - v1) * t + (2.0f * v1 - 5.0f * v2 + 4.0f * v3 - v4) * t * t +
                   (3.0f * v2 - v1 - 3.0f * v3 + v4) * t * t * t);
}

// The curve starts at v1 and ends at v3, with v2 pulling it: halfway the weights are 0.25, 0.5 and
// 0.25. Steps outside 0..1 stay at the ends.
Vec3 UtilityEx::GetVector3Bezier3Curve(Vec3 v1, Vec3 v2, Vec3 v3, float step) {
    const float t = std::clamp(step, 0.0f, 1.0f);
    return (1 - t) * (1 - t) * v1 + 2 * t * (1 - t) * v2 + t * t * v3;
}

float UtilityEx::GetDistance(Vec3 from, Vec3 to) {
    return glm::distance(from, to);
}

float UtilityEx::GetStepValue(float start, float end, float step) {
    const float distance = std::abs(start - end) * step;
    return start < end ? start + distance : start - distance;
}

float UtilityEx::GetRadian(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    // A tiny dx stands in for zero to keep the division finite; two equal points therefore give a
    // quarter turn, the same as right.
    if (dx == 0) dx = 0.000001f;
    float angle = std::atan((y2 - y1) / dx);
    // The arctangent covers only the right half plane, so points to the left need the extra half
    // turn: (0,0) to (-1,0) gives pi, and the result is -pi/2.
    if (dx < 0) angle += kDesignedPi;
    return kDesignedHalfPi - angle;
}

float UtilityEx::GetDegree(float radians) {
    // The same rounded pi is used as in GetRadian, so its value for left becomes -90 here and then
    // 270.
    float degrees = radians * 180 / kDesignedPi;
    while (degrees > 360) degrees -= 360;
    while (degrees < 0) degrees += 360;
    return degrees;
}

float UtilityEx::GetDirection(float degrees) {
    while (degrees >= 360) degrees -= 360;
    while (degrees < 0) degrees += 360;
    return degrees;
}

// The two directions are half a turn apart: with a yaw of 30 and the stick at 0, this one gives
// 390, wrapped to 30, and the minus form gives 210.
float UtilityEx::GetDirectionAddCamDirection(float degrees) {
    float result = MainCameraYaw() + 90 + JoystickTurn(degrees);
    if (result > 360) result -= 360;
    return result;
}

float UtilityEx::GetDirectionMinusCamDirection(float degrees) {
    float result = MainCameraYaw() - 90 + JoystickTurn(degrees);
    if (result > 360) result -= 360;
    if (result < 0) result += 360;
    return result;
}

int UtilityEx::AngleDir(Vec3 forward, Vec3 target, Vec3 up) {
    // With +z as `up`, forward +x and target +y give 1, and target -y gives -1. Parallel and
    // opposite vectors both give 0.
    const float side = glm::dot(glm::cross(forward, target), up);
    return side > 0 ? 1 : side < 0 ? -1 : 0;
}

float UtilityEx::ContAngle(Vec3 forward, Vec3 target) {
    const float lengths = glm::length(forward) * glm::length(target);
    if (lengths == 0) return 0;
    // Rounding can push the cosine slightly past 1, where acos has no result, hence the clamp.
    float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, target) / lengths, -1.0f, 1.0f)));
    // acos reaches only 180, so the side decides the rest: from +x to -y it gives 90, turned into
    // 270. An opposite target has side 0 and stays at 180.
    if (AngleDir(forward, target, {0, 0, 1}) == -1) angle = 360 - angle;
    return angle > 359.9999f ? angle - 360 : angle;
}

bool UtilityEx::CheckPosInCamFrustum(const Camera& camera, Vec3 position) {
    const Vec3 viewport = camera.WorldToViewportPoint(position);
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

// On a 1000 by 500 screen, a 200 by 100 rectangle at the centre gives (0.5, 0.5, 0.1, 0.1).
Vec4 UtilityEx::WorldToscreenDimension(Vec4 world) {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    return {(world.x + width / 2) / width, (world.y + height / 2) / height, world.z * 0.5f / width,
            world.w * 0.5f / height};
}

std::string UtilityEx::SetCountComma(int64_t count) {
    // Zero is answered apart because "#" stands for no digit when the value is 0.
    return count == 0 ? "0" : FormatNumber(count, "#,#");
}

std::string UtilityEx::SetCountComma(double count) {
    if (count == std::trunc(count)) return SetCountComma(static_cast<int64_t>(count));
    return DecimalPointForUI(static_cast<float>(count));
}

std::string UtilityEx::DecimalPointForUI(float value) {
    if (value == std::trunc(value)) return FormatNumber(value, "0");
    const std::string rounded = FormatNumber(std::round(static_cast<double>(value) * 1000) / 1000, "0.###");
    // 2.25 fails with no decimals and with one, then matches as "2.25"; 0.125 matches none of the
    // three and takes the three-decimal form below.
    for (std::string_view pattern : {"#,0", "#,0.0", "#,0.00"}) {
        if (std::string form = FormatNumber(value, pattern); form == rounded) return form;
    }
    return FormatNumber(value, "#,0.000");
}

std::string_view UtilityEx::GetItemGradeColorText(int grade) {
    switch (grade) {
        case 2: return "[71D05B]";
        case 3: return "[5691FF]";
        case 4: return "[DDB43D]";
        case 5: return "[F78127]";
        case 6: return "[FF45E8]";
        case 7: return "[FF567D]";
        default: return "[FFFFFF]";
    }
}

std::string UtilityEx::ClampText(std::string_view value, int limitLength, std::string_view ellipsisText) {
    // Lengths count UTF-16 units, as the texts were measured when they were written.
    const auto limit = static_cast<size_t>(limitLength);
    // The ellipsis comes on top of the limit: "Adventure" cut to 3 with ".." gives "Adv..", five
    // characters.
    if (limitLength <= 0 || limit >= ToUtf16(value).size()) return std::string(value);
    return std::string(Utf16Prefix(value, limit)) + std::string(ellipsisText);
}

std::string UtilityEx::MakeDateTimeToStringForYearMonthDay(DateTime date) {
    return fmt::format("{}.{}.{}", date.Year(), date.Month(), date.Day());
}

int64_t UtilityEx::RemainOpenTimeSeconds(int hour, int day, DateTime now) {
    const DateTime today = now.Date().AddHours(hour);
    // With hour 5 and day 1, 03:00 gives 7200 seconds and 06:00 gives 82800. At exactly 05:00 the
    // hour counts as passed, so a full 86400 remain.
    const DateTime opens = today.AddDays(today <= now ? day : day - 1);
    return static_cast<int64_t>((opens - now).TotalSeconds());
}

std::string UtilityEx::MakeHashVerForAssetBundle(std::string_view hash) {
    return "?ver=" + std::string(hash);
}

std::string UtilityEx::EncodeTo64(std::string_view text) {
    return ToBase64(text);
}

std::optional<std::string> UtilityEx::DecodeFrom64(std::string_view encoded) {
    return FromBase64(encoded);
}

int64_t UtilityEx::DateTimeToUnixTimestamp(DateTime utc) {
    return utc.UnixSeconds();
}

void UtilityEx::WriteFile(const Path& file, std::string_view text) {
    // The qualifier is needed: a plain WriteFile would find this function itself first.
    corvane::WriteFile(file, text);
}

std::string UtilityEx::GetFileTitle(std::string_view path) {
    // Only the last extension goes: "ui/icon.png" gives "icon", "a.tar.gz" gives "a.tar".
    return Path(path).stem().string();
}

std::string UtilityEx::GetFileTitle(const Object* object) {
    return object ? object->Name() : std::string();
}

std::string UtilityEx::GetResourcePath(const Object* object) {
    return GetFileTitle(object);
}

bool UtilityEx::InternetStatus() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        // An entry may carry no address and is then passed over. No host is contacted, so true
        // speaks only of a local interface; a failed query above counts as down.
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
}

REGISTER_COMPONENT(CameraScreenResolution);
REGISTER_COMPONENT(CheckUtil);
REGISTER_COMPONENT(ignoreTabel);
REGISTER_COMPONENT(AngleLimitNode);
REGISTER_COMPONENT(GameObjectActiveCheck);
REGISTER_COMPONENT(IHierarchyIcon);
REGISTER_COMPONENT(testMap);

void testMap::Describe(Binder<testMap>& b) {
    b.FIELD(param1).FIELD(param2);
}

void AngleLimitNode::Describe(Binder<AngleLimitNode>& b) {
    b.OPTIONAL(Transform).FIELD(min).FIELD(max);
}

void GameObjectActiveCheck::Describe(Binder<GameObjectActiveCheck>& b) {
    b.FIELD(originalActive);
}

void CameraScreenResolution::Describe(Binder<CameraScreenResolution>& b) {
    b.FIELD(defaultAspect);
}

void CameraScreenResolution::Start() {
    _cam = GetObject()->Get<Camera>();
    // The field of view times the design's aspect is kept as the width to hold: 60 degrees give
    // about 106.7, which Update turns into 80 on a 4:3 window. Without a camera Update does
    // nothing.
    if (_cam) _defaultWidth = _cam->FieldOfView * defaultAspect;
}

void CameraScreenResolution::Update() {
    if (!_resetGo || !_cam) return;
    if (const float aspect = _cam->Aspect(); aspect > 0) _cam->FieldOfView = _defaultWidth / aspect;
    // The flag starts set and drops here, so the fit is not repeated every frame.
    _resetGo = false;
}

}  // namespace corvane
