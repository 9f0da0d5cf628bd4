#include "client/app/object_utilities.h"

#include <cmath>

#include "platform/base/number_format.h"
#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {
namespace {

// The constant the angles were designed with, kept so that they come out the same.
constexpr float kDesignedPi = 3.141592f;
constexpr float kDesignedHalfPi = 1.570796f;

Ref<Object> SearchChildrenFirst(const Object& parent, std::string_view name) {
    for (const auto& child : parent.OwnedChildren()) {
        if (child->Name() == name) return child.get();
    }
    for (const auto& child : parent.OwnedChildren()) {
        if (Ref<Object> found = SearchChildrenFirst(*child, name)) return found;
    }
    return nullptr;
}

Ref<Object> SearchSelfFirst(const Object& node, std::string_view name) {
    if (node.Name() == name) return const_cast<Object*>(&node);
    for (const auto& child : node.OwnedChildren()) {
        if (Ref<Object> found = SearchSelfFirst(*child, name)) return found;
    }
    return nullptr;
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
    return ReadFile(Path(file) += ".txt");
}

void CommonUtils::WriteTextFile(const Path& file, std::string_view text) {
    WriteFile(file, std::string(text) + "\n");
}

Vec3 UtilityEx::GetVector3Lerp(Vec3 from, Vec3 to, float step) {
    return from + (to - from) * step;
}

int64_t UtilityEx::Lerp(int64_t from, int64_t to, float step) {
    return from + static_cast<int64_t>(static_cast<float>(to - from) * step);
}

Vec3 UtilityEx::GetVector3CatmullRom(Vec3 v1, Vec3 v2, Vec3 v3, Vec3 v4, float t) {
    return 0.5f * (2.0f * v2 + (v3 - v1) * t + (2.0f * v1 - 5.0f * v2 + 4.0f * v3 - v4) * t * t +
                   (3.0f * v2 - v1 - 3.0f * v3 + v4) * t * t * t);
}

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
    if (dx == 0) dx = 0.000001f;
    float angle = std::atan((y2 - y1) / dx);
    if (dx < 0) angle += kDesignedPi;
    return kDesignedHalfPi - angle;
}

float UtilityEx::GetDegree(float radians) {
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

int UtilityEx::AngleDir(Vec3 forward, Vec3 target, Vec3 up) {
    const float side = glm::dot(glm::cross(forward, target), up);
    return side > 0 ? 1 : side < 0 ? -1 : 0;
}

float UtilityEx::ContAngle(Vec3 forward, Vec3 target) {
    const float lengths = glm::length(forward) * glm::length(target);
    if (lengths == 0) return 0;
    float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, target) / lengths, -1.0f, 1.0f)));
    if (AngleDir(forward, target, {0, 0, 1}) == -1) angle = 360 - angle;
    return angle > 359.9999f ? angle - 360 : angle;
}

bool UtilityEx::CheckPosInCamFrustum(const Camera& camera, Vec3 position) {
    const Vec3 viewport = camera.WorldToViewportPoint(position);
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

std::string UtilityEx::SetCountComma(int64_t count) {
    return count == 0 ? "0" : FormatNumber(count, "#,#");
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
    if (limitLength <= 0 || limit >= ToUtf16(value).size()) return std::string(value);
    return std::string(Utf16Prefix(value, limit)) + std::string(ellipsisText);
}

std::string UtilityEx::MakeDateTimeToStringForYearMonthDay(DateTime date) {
    return fmt::format("{}.{}.{}", date.Year(), date.Month(), date.Day());
}

int64_t UtilityEx::RemainOpenTimeSeconds(int hour, int day, DateTime now) {
    const DateTime today = now.Date().AddHours(hour);
    const DateTime opens = today.AddDays(today <= now ? day : day - 1);
    return static_cast<int64_t>((opens - now).TotalSeconds());
}

std::string UtilityEx::GetFileTitle(std::string_view path) {
    return Path(path).stem().string();
}

REGISTER_COMPONENT(CameraScreenResolution);
REGISTER_COMPONENT(CheckUtil);
REGISTER_COMPONENT(ignoreTabel);
REGISTER_COMPONENT(AngleLimitNode);
REGISTER_COMPONENT(GameObjectActiveCheck);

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
    if (_cam) _defaultWidth = _cam->FieldOfView * defaultAspect;
}

void CameraScreenResolution::Update() {
    if (!_resetGo || !_cam) return;
    if (const float aspect = _cam->Aspect(); aspect > 0) _cam->FieldOfView = _defaultWidth / aspect;
    _resetGo = false;
}

}  // namespace corvane
