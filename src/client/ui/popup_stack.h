// What the panels need of the back key's keeper: the stack of open popups, newest on top, and the flag that holds the
// back key while a sequence plays. The app shell's key listener installs itself here; until it does, a plain stack
// serves, so that panels open, stack and close on their own.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/object.h"

namespace corvane {

class PopupStack {
public:
    virtual ~PopupStack() = default;

    // A popup already on the stack stays where it is.
    virtual void AddPopupObj(const Ref<Object>& popup);
    // Closes the newest popup that still exists: a panel by its own closing steps, anything else at once. Does
    // nothing while a sequence plays.
    virtual void DeletePopupObj();
    // Closes the newest popup, or goes back one scene when none is open.
    virtual void Call_BackBtnAction();
    virtual bool IsPlaySequence() const { return _playSequence; }
    virtual void SetPlaySequence(bool playing) { _playSequence = playing; }
    virtual bool HasOpenPopup() const;

    // The back key as the player presses it: nothing under a wait overlay or while a sequence plays.
    void OnBackKey();

protected:
    // Takes the newest live popup off the stack; none when the stack holds no live one.
    Ref<Object> PopLivePopup();

private:
    std::vector<Ref<Object>> _popups;
    bool _playSequence = false;
};

// The one in use.
PopupStack& Popups();
void InstallPopups(std::shared_ptr<PopupStack> popups);

}  // namespace corvane
