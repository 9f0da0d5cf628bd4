// A plain colour over the widget's rectangle, such as the dimmer behind a popup.
//
//     <Shade size="4000 4000" color="#02060ad0" blocks="true"/>
//
// It is laid as squares, so that the frame leaves out those that an opaque window in front covers wholly: on a
// software rasteriser every blended pixel costs its fill, seen or not, and a dimmer is a whole screen of them.
#pragma once

#include "platform/widgets/core/widget.h"

namespace corvane {

class Shade : public Widget {
public:
    static void Describe(Binder<Shade>& b);

    // The side of a square, in the interface's units; the squares meet at the rectangle's centre.
    float Cell = 120;

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override { return Cell != _builtCell; }

private:
    float _builtCell = 0;
};

}  // namespace corvane
