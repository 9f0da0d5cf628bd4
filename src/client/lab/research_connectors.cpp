/*
 * Draws the link between two researches from one to three stretched sprites. BuildConnector picks
 * the shape from the lines and rows of both nodes, MakePiece creates each sprite, and AnchorOnce
 * fits it by measuring its targets in the space of its parent. The order counts, because the
 * crossbar is measured against the upright and the elbow against the crossbar. Later moves of the
 * nodes are not followed, so they must already stand in place.
 */
#include "client/lab/research_connectors.h"

#include "client/lab/research_lab_article.h"
#include "client/tables/model/rows.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

constexpr std::string_view kArrowTemplate = "UIResearchArrow";

// A point of the target's rectangle, in the space of `space`.
Vec2 EdgePoint(const Widget& target, const Object& space, float relativeX, float relativeY) {
    const Rect local = target.LocalRect();
    // On a rectangle from -50 to 50, relative 0.5 gives 0 and relative 1 gives 50. The way through
    // world space lets target and piece have different parents.
    const Vec2 point = local.min + local.Size() * Vec2(relativeX, relativeY);
    return Vec2(space.ToLocal(target.GetObject()->ToWorld(Vec3(point, 0))));
}

struct Look {
    std::string_view sprite;
    int depth;
};

// A lit piece takes its own sprite and depth; an unlit one keeps the template's.
Ref<Image> MakePiece(const Ref<Object>& parent, bool lit, Look litLook, std::string_view unlitSprite,
                     std::optional<int> unlitDepth, Refs<Object>& made) {
    const Ref<Object> object = WorldUi::Open(kArrowTemplate, parent);
    if (!object) return nullptr;
    // Listed before it is styled, so a caller that stops early still returns the pieces already
    // made.
    made.push_back(object);
    const Ref<Image> image = object->Get<Image>();
    WorldUi::SetSprite(image, lit ? litLook.sprite : unlitSprite);
    if (lit) {
        image->SetDepth(litLook.depth);
    } else if (unlitDepth) {
        image->SetDepth(*unlitDepth);
    }
    return image;
}

}  // namespace

void AnchorOnce(Widget& piece, EdgeAnchor left, EdgeAnchor right, EdgeAnchor bottom, EdgeAnchor top) {
    const Ref<Object> parent = piece.GetObject()->Parent();
    const Object& space = parent ? *parent : *piece.GetObject();
    const float x0 = EdgePoint(*left.target, space, left.relative, 0).x + left.offset;
    const float x1 = EdgePoint(*right.target, space, right.relative, 0).x + right.offset;
    const float y0 = EdgePoint(*bottom.target, space, 0, bottom.relative).y + bottom.offset;
    const float y1 = EdgePoint(*top.target, space, 0, top.relative).y + top.offset;
    // Edges that cross give an empty piece instead of a negative size: x0 = 30 and x1 = 20 make a
    // width of 0.
    const Vec2 size(std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
    const Vec2 pivot = piece.PivotPoint();
    piece.SetSize(size);
    const Vec3 at = piece.GetObject()->LocalPosition();
    // The position is that of the pivot, not of the corner. With x0 = 100, a width of 40 and a
    // pivot of 0.5 the piece is put at x = 120. Its depth along z is kept.
    piece.GetObject()->SetLocalPosition(Vec3(x0 + size.x * pivot.x, y0 + size.y * pivot.y, at.z));
}

Refs<Object> BuildConnector(const UIResearchLabArticle& node, const UIResearchLabArticle& prerequisite,
                            const Ref<Object>& parent) {
    Refs<Object> made;
    const Widget& n = *node.GetBg();
    const Widget& p = *prerequisite.GetBg();
    const int lineN = node.TableResearch->Research_Pos_Line, lineP = prerequisite.TableResearch->Research_Pos_Line;
    const int rowN = node.TableResearch->Research_Pos_Row, rowP = prerequisite.TableResearch->Research_Pos_Row;
    const bool lit = prerequisite.IsCompleted();

    if (lineN == lineP) {
        const Ref<Image> bar = MakePiece(parent, lit, {"yellow line", 1}, "gray line", std::nullopt, made);
        if (!bar) return made;
        // Offsets of -10 and 10 around the middle make the bar 20 units thick.
        const EdgeAnchor bottom{&p, 0.5f, -10}, top{&p, 0.5f, 10};
        if (rowN >= rowP) {
            AnchorOnce(*bar, {&p, 1, 0}, {&n, 0, 0}, bottom, top);
        } else {
            bar->FlipX = true;
            AnchorOnce(*bar, {&n, 0, 0}, {&p, 1, 0}, bottom, top);
        }
        return made;
    }
    if (lineN < lineP) {
        const Ref<Image> bar = MakePiece(parent, false, {}, "gray line", std::nullopt, made);
        // The anchors take the smaller line as the higher one, so the bar rises from the
        // prerequisite's top edge to the node's bottom edge.
        if (bar) AnchorOnce(*bar, {&n, 0.5f, -10}, {&n, 0.5f, 10}, {&p, 1, 0}, {&n, 0, 0});
        return made;
    }
    const Ref<Image> upright = MakePiece(parent, lit, {"yellow line2", 1}, "gray line2", std::nullopt, made);
    if (!upright) return made;
    // The upright climbs from the node's top edge to the height of the prerequisite's middle. In
    // the same row that already joins the two, and no further piece is needed.
    AnchorOnce(*upright, {&n, 0.5f, -10}, {&n, 0.5f, 10}, {&n, 1, 0}, {&p, 0.5f, 0});
    if (rowN == rowP) return made;
    const Ref<Image> across = MakePiece(parent, lit, {"yellow line", 1}, "gray line", std::nullopt, made);
    if (!across) return made;
    const Widget& v = *upright;
    // The crossbar straddles the upright's top end, which lies at the prerequisite's middle.
    const EdgeAnchor bottom{&v, 1, -10}, top{&v, 1, 10};
    if (rowN < rowP) {
        AnchorOnce(*across, {&v, 0, 0}, {&p, 0, 0}, bottom, top);
    } else {
        AnchorOnce(*across, {&p, 1, 0}, {&v, 1, 0}, bottom, top);
    }
    const Ref<Image> elbow = MakePiece(parent, lit, {"yellow circle", 4}, "gray circle", 3, made);
    if (!elbow) return made;
    const Widget& h = *across;
    // The elbow comes out 60 units square and centred on the corner. The crossbar begins 10 units
    // left of the node's centre, so -20 and 40 reach from 30 units left to 30 units right of it.
    // When the prerequisite is on the left, -40 and 20 from the other end give the same span.
    const EdgeAnchor low{&h, 0, -20}, high{&h, 1, 20};
    if (rowN < rowP) {
        AnchorOnce(*elbow, {&h, 0, -20}, {&h, 0, 40}, low, high);
    } else {
        AnchorOnce(*elbow, {&h, 1, -40}, {&h, 1, 20}, low, high);
    }
    return made;
}

}  // namespace corvane
