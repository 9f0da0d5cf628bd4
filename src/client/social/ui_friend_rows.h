// The rows of the friend screen: one friend, recommendation, received or sent request each, with the pilot's face,
// level, name, profile line and last contact, and the buttons of its tab, whose choice goes to the screen.
#pragma once

#include <cstdint>

#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Image;
class Label;
struct FriendInfo;

// The choices that a row's buttons pass to its handler.
enum class FriendChoice : int32_t { Visit = 1, Second = 2, Third = 3 };

// One pilot in a friend list.
class ItemCellFriendData : public IReuseCellData {
public:
    ItemCellFriendData(Shared<corvane::FriendInfo> info, Callback<void(int32_t)> callback)
        : FriendInfo(std::move(info)), callbackfunc(std::move(callback)) {}
    Shared<corvane::FriendInfo> FriendInfo;
    Callback<void(int32_t)> callbackfunc;

    int32_t GetLevel() const override;
    // Seconds since the pilot's last contact by the server's clock; 0 for a contact that lies ahead.
    uint64_t GetFinalContact() const;
};

class UIFriendListBase : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIFriendListBase>& b);
    Ref<Image> _texIcon;
    Ref<Label> _lblLevel, _lblName, _lblProfileText, _lblFinalContact, _lblMedalCount;
    Ref<Object> _goMedalInfo;

    virtual void SetFriendInfo(Shared<FriendInfo> info, Callback<void(int32_t)> handler);
    const Shared<FriendInfo>& Friend() const { return _friendInfo; }
    void OnBtnInfo();
    void OnDestroy() override { callbackfunc = nullptr; }

protected:
    void UpdateData(const ReuseCellRecord& record) override;
    void Choose(FriendChoice choice);

    uint64_t _fianlContact = 0;
    Callback<void(int32_t)> callbackfunc;
    Shared<FriendInfo> _friendInfo;
};

class UIFriendList : public UIFriendListBase {
public:
    static void Describe(Binder<UIFriendList>& b);
    void OnBtnVisit() { Choose(FriendChoice::Visit); }
    void OnBtnChat() { Choose(FriendChoice::Second); }
    void OnBtnDelete() { Choose(FriendChoice::Third); }
};

class UIFriendListAdd : public UIFriendListBase {
public:
    static void Describe(Binder<UIFriendListAdd>& b);
    void OnBtnVisit() { Choose(FriendChoice::Visit); }
    void OnBtnAddRequest() { Choose(FriendChoice::Second); }
};

class UIFriendListRecv : public UIFriendListBase {
public:
    static void Describe(Binder<UIFriendListRecv>& b);
    void OnBtnVisit() { Choose(FriendChoice::Visit); }
    void OnBtnDeny() { Choose(FriendChoice::Second); }
    void OnBtnAccept() { Choose(FriendChoice::Third); }
};

class UIFriendListReq : public UIFriendListBase {
public:
    static void Describe(Binder<UIFriendListReq>& b);
    void OnBtnVisit() { Choose(FriendChoice::Visit); }
    void OnBtnRemoveRequest() { Choose(FriendChoice::Second); }
};

}  // namespace corvane
