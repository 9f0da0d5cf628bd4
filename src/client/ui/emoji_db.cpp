/*
 * Loads the emoji database from its template, indexes its records by text and by short code, and
 * supplies pictures for labels. Instance starts the load, OnCreate registers the new object and
 * builds both maps, and lookups then read those maps. Pictures are delivered by a routine that
 * reuses cached ones before it makes more.
 */
#include "client/ui/emoji_db.h"

#include "client/resources/prefab_loader.h"
#include "client/ui/label_emoji_image.h"
#include "platform/base/log.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"

namespace corvane {
namespace {

Ref<EmojiDB>& TheInstance() {
    static Ref<EmojiDB> instance;
    return instance;
}

// Set by the first load and cleared only for a new run: a missing database is not sought again in the same run.
bool initializing = false;

constexpr std::string_view kClone = "(Clone)";

}  // namespace

REGISTER_COMPONENT(EmojiRecord);
REGISTER_COMPONENT(EmojiDB);

void EmojiRecord::Describe(Binder<EmojiRecord>& b) {
    b.Field("shortCode", &EmojiRecord::shortCode).Field("unicode", &EmojiRecord::unicode);
    b.Field("index", &EmojiRecord::index).Field("category", &EmojiRecord::category);
    b.Field("sprites", &EmojiRecord::sprites);
}

void EmojiDB::Describe(Binder<EmojiDB>& b) {
    b.Field("emojiImage2", &EmojiDB::emojiImage2).Field("emojiNativeSize", &EmojiDB::emojiNativeSize);
}

EmojiDB* EmojiDB::Instance() {
    if (!TheInstance()) Init();
    return TheInstance().Get();
}

void EmojiDB::Init() {
    if (initializing) return;
    // Set before the load, so a failed load or a nested call does not start another.
    initializing = true;
    const Shared<Template> database = PrefabLoader::GetPrefab(kTemplate);
    if (!database) {
        LogError("the emoji database {} is missing", kTemplate);
        return;
    }
    // The result is not kept here: OnCreate stores the instance that Instance returns.
    database->Instantiate();
}

void EmojiDB::Forget() {
    if (const Ref<EmojiDB> database = TheInstance()) database->GetObject()->DestroyNow();
    TheInstance() = nullptr;
    // Without this, Init would return at once and the new run would have no database.
    initializing = false;
}

void EmojiDB::OnCreate() {
    // The newest database wins, and an older one is destroyed before this one takes its place.
    if (const Ref<EmojiDB> older = TheInstance(); older && older.Get() != this) older->GetObject()->DestroyNow();
    TheInstance() = Ref<EmojiDB>(this);
    for (const Ref<EmojiRecord>& authored : GetObject()->GetAllInChildren<EmojiRecord>(Search::All)) {
        // Each record is copied into a shared constant emoji, so one that a caller holds stays
        // valid after the record or the database is gone.
        emojis.push_back(std::make_shared<const Emoji>(Emoji{.shortCode = authored->shortCode,
                                                             .unicode = authored->unicode,
                                                             .index = authored->index,
                                                             .category = authored->category,
                                                             .sprites = authored->sprites}));
    }
    InitDB();
    if (!GetObject()->Parent()) GetObject()->KeepAcrossScenes();
}

void EmojiDB::OnDestroy() {
    // A database that has already been replaced must not clear its successor's entry.
    if (TheInstance().Get() == this) TheInstance() = nullptr;
}

void EmojiDB::InitDB() {
    for (const std::shared_ptr<const Emoji>& emoji : emojis) {
        // Of emoji with the same text the first in authored order counts; a later one enters
        // neither map, so its short code does not lead to it either.
        if (!emoji || emoji->unicode.empty() || emojiUnicodeMap.contains(emoji->unicode)) continue;
        emojiUnicodeMap.emplace(emoji->unicode, emoji);
        // emplace keeps the earlier entry when a short code repeats, though both emoji are still
        // found by their text.
        emojiShortCodeMap.emplace(emoji->shortCode, emoji);
    }
}

std::shared_ptr<const Emoji> EmojiDB::GetEmoji(std::string_view unicode) const {
    const auto found = emojiUnicodeMap.find(unicode);
    return found == emojiUnicodeMap.end() ? nullptr : found->second;
}

std::shared_ptr<const Emoji> EmojiDB::GetEmojiByShortCode(std::string_view shortCode) const {
    const auto found = emojiShortCodeMap.find(shortCode);
    return found == emojiShortCodeMap.end() ? nullptr : found->second;
}

void EmojiDB::GetEmojiImage2(std::string unicode, Callback<void(Ref<LabelEmojiImage>)> callback) {
    // The routine outlives this call, so it owns its text and callback; a view of the caller's
    // string could dangle before it is read.
    StartRoutine(DeliverImage(std::move(unicode), std::move(callback)));
}

Routine EmojiDB::DeliverImage(std::string unicode, Callback<void(Ref<LabelEmojiImage>)> callback) {
    co_await NextFrame();
    Ref<LabelEmojiImage> image;
    // Cached pictures that no longer exist are dropped on the way to the first live one.
    while (!image && !labelEmotionsCache.empty()) {
        image = labelEmotionsCache.front();
        labelEmotionsCache.erase(labelEmotionsCache.begin());
    }
    if (!image && emojiImage2) {
        const Ref<Object> made = emojiImage2->InstantiateInactive(GetObject());
        image = made->Get<LabelEmojiImage>();
        made->SetActive(true);
        made->SetActive(false);
    }
    co_await NextFrame();
    // With no cached picture and no template the callback is not called, so a caller cannot count
    // on an answer.
    if (!image) co_return;
    // A text without an emoji still delivers the picture, but sets nothing on it.
    if (const std::shared_ptr<const Emoji> emoji = GetEmoji(unicode)) image->SetEmoji(emoji);
    const Ref<Object>& object = image->GetObject();
    if (std::string name = object->Name(); name.ends_with(kClone)) {
        // The suffix has 7 characters, so "Icon(Clone)" is cut from 11 to 4 and becomes "Icon". A
        // reused picture has lost it already.
        name.resize(name.size() - kClone.size());
        object->SetName(std::move(name));
    }
    object->SetActive(false);
    callback(image);
}

}  // namespace corvane
