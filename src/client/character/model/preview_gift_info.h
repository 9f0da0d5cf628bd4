// What the gift screen shows a character would reach with the gifts chosen so far.
#pragma once

namespace corvane {

struct PreviewGiftInfo {
    int Lv = 0;
    bool IsMaxLv = false;
    int Exp = 0;
};

}  // namespace corvane
