/*
 * Holds helpers that several screens use on their widgets: table alignment, fades, sprites,
 * amounts and a test button. The fades are routines that share FadeAlpha, which changes the tint
 * once per frame; they differ in what happens after the last frame. SetResource compares an amount
 * with the player's stock to choose its colour. The sprite helpers differ in whether the old
 * picture stays when a name is not found.
 */
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

// A test button stands above every screen, in the plain secondary frame.
constexpr int kTestButtonDepth = 1000;
constexpr std::string_view kTestButtonSprite = "Btn_Secondary";
constexpr Vec2 kTestButtonSize{200, 50};

// The colour's red, green and blue stay as they were when the fade began.
Routine FadeAlpha(Ref<Renderer> target, float seconds, float from, float to) {
    const Color start = target->Tint;
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += Time::Delta();
        // The clamp makes the last step land exactly on the end value, even if a long frame
        // overshoots. When seconds is 0 or less the loop never runs, and the tint stays as it was.
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        target->Tint = start.WithAlpha(from + (to - from) * t);
        co_await NextFrame();
    }
}

uint32_t Stock(CURRENCY_TYPE type) {
    const DataManager& store = Common::Store();
    switch (type) {
        case CURRENCY_TYPE::METAL: return store.Metal;
        case CURRENCY_TYPE::NUTRIENT: return store.Nutrient;
        case CURRENCY_TYPE::POWER: return store.Power;
        // A currency with no stock here counts as unlimited, so SetResource never shows it as
        // short.
        default: return UINT32_MAX;
    }
}

// Puts the table's origin on the middle of the view's left edge, where a list that scrolls starts.
void PinToLeftSide(ScrollView& scrollView, Table& table) {
    // The edge goes from the view's own space to world space and then into that of the table's
    // parent, because the two objects may hang under different parents. The table's depth is left
    // alone.
    const Rect window = scrollView.GetPanel().ClipArea();
    const Vec3 edge = scrollView.GetObject()->ToWorld({window.min.x, window.Center().y, 0});
    Object& object = *table.GetObject();
    const Vec3 local = object.Parent() ? object.Parent()->ToLocal(edge) : edge;
    object.SetLocalPosition({local.x, local.y, object.LocalPosition().z});
}

}  // namespace

void Common::SetTableAlignment(ScrollView& scrollView, Table& table) {
    // The cells are laid out before ShouldMove is asked, so that it judges their current extent.
    // The pivot set below changes the layout again, hence the second request at the end.
    table.Reposition();
    const bool scrolls = scrollView.ShouldMove();
    if (scrolls) PinToLeftSide(scrollView, table);
    const Pivot pivot = scrolls ? Pivot::Left : Pivot::Center;
    table.Origin = pivot;
    table.CellAlign = pivot;
    table.RepositionNow = true;
}

Routine Common::Fade_In_Image(Ref<Picture> texture, float seconds) {
    co_await FadeAlpha(texture, seconds, 0, 1);
}

Routine Common::Fade_In_Sprite(Ref<SpriteRenderer> sprite, float seconds) {
    co_await FadeAlpha(sprite, seconds, 0, 1);
}

// Here destroyAfter decides whether the callback runs; the picture's object is not destroyed by
// this routine.
Routine Common::Fade_Out_Image(Ref<Picture> texture, float seconds, bool destroyAfter, Callback<> callback) {
    co_await FadeAlpha(texture, seconds, 1, 0);
    if (destroyAfter) callback();
}

Routine Common::Fade_Out_Image(Ref<SpriteRenderer> sprite, float seconds, bool destroyAfter) {
    co_await FadeAlpha(sprite, seconds, 1, 0);
    if (destroyAfter) sprite->GetObject()->Destroy();
}

// The callback runs in either case, and after Destroy when that is asked for, so it must not rely
// on the label.
Routine Common::Fade_Out_Text(Ref<Label> label, float seconds, bool destroyAfter, Callback<> callback) {
    co_await FadeAlpha(label, seconds, 1, 0);
    if (destroyAfter) label->GetObject()->Destroy();
    callback();
}

// With no image this only returns the name. With one, the sprite is assigned even if the lookup
// found nothing, whereas ShowSprite keeps the old art in that case.
std::string Common::GetGradeSpriteName(Image* sprite, int role, int grade, bool pixelPerfect) {
    std::string name = GetGradeSpriteName(role, grade);
    if (!sprite) return name;
    sprite->Art = Assets::Find<Sprite>(name);
    if (pixelPerfect) sprite->MakePixelPerfect();
    return name;
}

void Common::ShowSprite(Image& image, std::string_view name) {
    if (Shared<Sprite> art = Assets::Find<Sprite>(name)) image.Art = std::move(art);
}

// Looks for an animation clip with this name; the animator's parameters are not consulted.
bool Common::IsAnimatorParameter(const Animator& animator, std::string_view name) {
    return animator.FindClip(name) != nullptr;
}

void Common::SetStringBuilder(Label& label, std::initializer_list<FormatArg> values) {
    std::string text;
    for (const FormatArg& value : values) text += value.ToString({});
    label.SetText(text);
}

void Common::SetResource(Label& label, int32_t amount, CURRENCY_TYPE type) {
    // Negative amounts are ruled out before the cast, since -1 would become 4294967295 and look
    // like a shortage.
    const bool short_ = amount >= 0 && Stock(type) < static_cast<uint32_t>(amount);
    label.SetText((short_ ? COLOR_RED : COLOR_NORMAL) + ConvertCommaNumber(amount));
}

// The button sits on the inner frame object, with the caption beside that frame under a common
// child, so moving or removing the whole thing means going through the button's parent.
Ref<Button> Common::CreateButton(const Ref<Object>& parent) {
    const Ref<Object> child = Object::Create("Button", parent);
    const Ref<Object> frame = Object::Create("Cheat", child);
    const Ref<Image> image = frame->Add<Image>();
    image->Type = ImageType::Sliced;
    image->Art = Assets::Find<Sprite>(kTestButtonSprite);
    image->SetDepth(kTestButtonDepth);
    image->SetSize(kTestButtonSize);
    image->MakePixelPerfect();
    image->SetPivot(Pivot::Top);
    image->BlocksTouches = true;
    const Ref<Label> caption = Object::Create("Label", child)->Add<Label>();
    caption->SetDepth(kTestButtonDepth + 1);
    caption->SetText(child->Name());
    // The frame hangs down from its top pivot, so the caption moves down half of the height, 25 of
    // 50, to sit in the middle.
    caption->GetObject()->SetLocalPosition(Vec3(0, -kTestButtonSize.y / 2, 0));
    const Ref<Button> button = frame->Add<Button>();
    button->Target = image;
    return button;
}

}  // namespace corvane
