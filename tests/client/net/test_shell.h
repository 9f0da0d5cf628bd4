// A shell that keeps every box the network raises, so that a test can read and confirm them; and a request to send.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/net/network_shell.h"
#include "client/net/web_manager.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/object.h"

namespace corvane {

// A version check whose body carries `tag` beside its number.
inline WebRequestParam VersionRequest(std::string url, std::string tag = "") {
    // The body is written by a function that takes the sequence number, so the number is settled
    // when the request leaves, not when it is built; the tag is captured by value and stays the
    // same in a re-send. The tag goes into the JSON unescaped, so it must hold no quote or
    // backslash.
    return {
        .pktId = static_cast<uint32_t>(C2W::C2W_CHECK_VERSION),
        .url = std::move(url),
        .writeBody = [tag](int32_t sequence) { return fmt::format(R"({{"Tag":"{}","Sequence":{}}})", tag, sequence); },
        .makeReply = [] { return MakeReplyWrapper(W2C::W2C_CHECK_VERSION); },
    };
}

class TestShell : public NetworkShell {
public:
    struct Box {
        NetMessage message;
        Ref<Object> object;
    };

    // The name is read before the message is moved into the list. The caller gets the same object
    // that the list keeps, so destroying it takes the box out of Shown().
    Ref<Object> ShowMessage(NetMessage message) override {
        const Ref<Object> object = Object::Create("box " + Name(message));
        boxes.push_back({std::move(message), object});
        return object;
    }
    // The overlay leaves a note but no entry in `boxes`, so it does not appear in Shown().
    Ref<Object> ShowWaitOverlay(bool) override {
        notes.emplace_back("wait shown");
        return Object::Create("wait");
    }
    void HideWaitOverlay() override { notes.emplace_back("wait hidden"); }
    void DestroyIndicators() override { notes.emplace_back("indicators"); }
    void ReleaseSequence() override { notes.emplace_back("released"); }
    void QuitApp() override { notes.emplace_back("quit"); }
    void ReturnToTitle() override { notes.emplace_back("title"); }
    void StopBattleConnectionCheck() override { notes.emplace_back("check stopped"); }
    void AskForAnotherBattleServer() override { notes.emplace_back("another server"); }
    std::optional<std::string> ServerErrorText(int32_t code) const override {
        const auto row = errorRows.find(code);
        return row == errorRows.end() ? std::nullopt : std::optional(row->second);
    }
    NetScene CurrentScene() const override { return scene; }
    // The largest unsigned 64-bit value: a signed integer of that width or a double cannot hold it
    // exactly.
    uint64_t AccountId() const override { return 18'446'744'073'709'551'615u; }

    static std::string Name(const NetMessage& message) { return message.text.empty() ? message.textKey : message.text; }
    // The boxes still on screen.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const Box& box : boxes) {
            // Closed boxes keep their entry in `boxes`, so their state has to be asked of the
            // object; the names come in the order the boxes were raised.
            if (box.object && !box.object->IsDoomed()) names.push_back(Name(box.message));
        }
        return names;
    }
    // Confirms the newest box on screen and closes it.
    void Confirm() {
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            if (!box->object || box->object->IsDoomed()) continue;
            // The callback is copied out and called last: it may raise another box, and growing
            // the vector would invalidate `box`.
            const Callback<> confirm = box->message.onConfirm;
            box->object->DestroyNow();
            confirm();
            return;
        }
        ADD_FAILURE() << "no box to confirm";
    }

    std::map<int32_t, std::string> errorRows;
    NetScene scene = NetScene::Elsewhere;
    std::vector<Box> boxes;
    std::vector<std::string> notes;
};

}  // namespace corvane
