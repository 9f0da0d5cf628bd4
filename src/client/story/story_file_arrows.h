// The connectors of a story file's chart, from an episode to each of its successors: an arrow along a line, an arrow
// up or down between lines, and for a successor on a later line in another column a bar across to it with a dot at
// the corner. Each piece is a "UIStoryFileStepArrow" whose four edges follow the steps' backgrounds (or the piece
// drawn before it) as the chart scrolls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Widget;

// What an edge of a piece follows: the step connected from, the step connected to, or a piece drawn before.
enum class ConnectorTarget { From, To, Arrow, Bar };

struct ConnectorEdge {
    ConnectorTarget target = ConnectorTarget::From;
    float relative = 0;           // 0 the target's left or bottom edge, 1 its right or top edge
    std::optional<float> offset;  // none keeps the piece's own margin
    bool operator==(const ConnectorEdge&) const = default;
};

enum class ConnectorPiece { Arrow, Bar, Dot };

struct ConnectorPart {
    ConnectorPiece piece = ConnectorPiece::Arrow;
    std::string sprite;  // empty keeps the template's
    bool flipX = false;
    bool flipY = false;
    int depth = 0;  // 0 keeps the template's
    ConnectorEdge left, right, bottom, top;
};

// The pieces between an episode and a successor, by their lines (StoryFileLinePos) and columns (StoryFileRowPos).
std::vector<ConnectorPart> StoryConnector(int fromLine, int fromColumn, int toLine, int toColumn);

class UIStoryFileStepArrow : public Component {
public:
    static constexpr std::string_view kTemplate = "UIStoryFileStepArrow";
    static void Describe(Binder<UIStoryFileStepArrow>& b);

    // The margins that an edge keeps when its offset is not given.
    float keepLeft = 0, keepRight = 0, keepBottom = 0, keepTop = 0;

    // Takes the part's look and ties its edges to the widgets of its targets.
    void Set(const ConnectorPart& part, const Ref<Widget>& from, const Ref<Widget>& to, const Ref<Widget>& arrow,
             const Ref<Widget>& bar);
    void LateUpdate() override;

private:
    struct Tie {
        Ref<Widget> widget;
        ConnectorEdge edge;
    };
    std::optional<float> EdgeAt(const Tie& tie, bool horizontal, float keep) const;

    Ref<Image> _sprite;  // the piece's own
    Tie _left, _right, _bottom, _top;
};

}  // namespace corvane
