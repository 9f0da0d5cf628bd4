// Orders, fades and clips the widgets below it. Panels are drawn and hit by depth across the whole interface; a widget
// belongs to the nearest panel above it, and nested panels clip within each other.
#pragma once

#include <optional>

#include "platform/engine/core/listed.h"
#include "platform/engine/graphics/draw_style.h"

namespace corvane {

NAMED_ENUM(Clipping, uint8_t, None, Hard, Soft);

class Panel : public Listed<Panel> {
public:
    static void Describe(Binder<Panel>& b);

    int Depth() const { return _depth; }
    void SetDepth(int depth);
    // Multiplies the alpha of every widget below, and of the panels nested in this one.
    float Alpha = 1;
    Clipping Clip = Clipping::None;
    // The clipped area, centred on the object plus ClipOffset, in the object's own units.
    Vec2 ClipSize{0};
    Vec2 ClipOffset{0};
    // How far inside a soft clip's edges the alpha falls to nothing.
    Vec2 Softness{0};

    // Off while the panel goes away (fading out, say): touches on its widgets, and on those of the panels nested in
    // it, reach what shows through it, as the player sees it there.
    bool TakesTouches = true;

    // Alpha with that of every panel above.
    float FinalAlpha() const;
    // Whether this panel and every panel above take touches.
    bool FinalTakesTouches() const;
    // The clipped area in the world's x-y plane with that of the panels above; none where nothing clips.
    std::optional<SoftClip> FinalClip() const;
    // The clipped area in the object's space; the object's whole plane when it does not clip.
    Rect ClipArea() const;
    // The same, less the softness: the part in which widgets show at full strength.
    Rect InnerClipArea() const;
    bool IsVisible(const Rect& worldRect) const;
    bool IsVisible(Vec3 world) const;
    // How far a box in the object's space must move to lie within the inner clip area; a box larger than it keeps its
    // top left corner in view.
    Vec2 ConstrainOffset(Vec2 min, Vec2 max) const;

    // The panel that holds this one, if any.
    Panel* ParentPanel() const;
    // Rebuilds the mesh of every widget of this panel in the next drawing.
    void RebuildAll();

    // One more than the highest depth below `below` of the active panels on `root` and under it; 0 when there is none.
    static int NextDepth(const Ref<Object>& root, int below);
    // Adds `amount` to the depth of every panel on `root` and under it, inactive ones included.
    static void RaiseDepths(const Ref<Object>& root, int amount);
    // Changes whenever a depth does, or a panel or widget comes or goes, so that drawing knows when to sort again.
    static uint64_t OrderVersion() { return _orderVersion; }
    static void Reorder() { ++_orderVersion; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetClipRegion(Vec4 centerAndSize);

    int _depth = 0;
    static inline uint64_t _orderVersion = 0;
};

}  // namespace corvane
