/*
 * Swaps emoji that the database knows for a blank placeholder letter and lays a picture over that
 * letter's quad. SetSourceText parses the text and fills emDic, keyed by the placeholder's quad
 * number, and the pictures are delivered through ImageArrived. When the label fills its mesh,
 * ModifyVertices2 records the quads, and PlaceWhenLaidOut puts the pictures there a frame later.
 * Picture and layout may come in either order, so Place is called after both; emojiInit marks the
 * text as laid out until Clear.
 */
#include "client/ui/label_emoji_text.h"

#include <cmath>

#include "client/ui/emoji_db.h"
#include "client/ui/label_emoji_image.h"
#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"

namespace corvane {
namespace {

// The ideographic space: blank, as wide as a full letter, and counted by TakesQuad, so it holds
// room for the picture and has a quad to measure.
constexpr char16_t kPlaceholder = u'\u3000';
// The name under which Clear stops a placement that is still waiting.
constexpr std::string_view kPlacing = "placing";

struct Span {
    char16_t first, last;
    bool Holds(char16_t unit) const { return unit >= first && unit <= last; }
};

// The pattern's branches, tried in this order at each position: each a run of code unit ranges.
struct Branch {
    std::array<Span, 4> units;
    int length;
};

// Longer forms stand before the shorter ones they contain: were the two-unit 0xd83c branch first,
// a flag would be split into two matches. Units past a branch's length are not looked at.
constexpr std::array<Branch, 19> kBranches{{
    {{{{0xd83c, 0xd83c}, {0xdd00, 0xddff}, {0xd83c, 0xd83c}, {0xdd00, 0xddff}}}, 4},  // flag pairs
    {{{{0x0023, 0x21ff}, {0x20e3, 0x20e3}}}, 2},                                      // keycaps
    {{{{0xd83c, 0xd83c}, {0xdc00, 0xdfff}}}, 2},
    {{{{0xd83d, 0xd83d}, {0xdc00, 0xdeff}}}, 2},
    {{{{0xdbba, 0xdbba}, {0xdc20, 0xdfff}}}, 2},
    {{{{0x203c, 0x2049}}}, 1},
    {{{{0x2100, 0x214f}}}, 1},
    {{{{0x2190, 0x21ff}}}, 1},
    {{{{0x2300, 0x23ff}}}, 1},
    {{{{0x2460, 0x24ff}}}, 1},
    {{{{0x25a0, 0x25ff}}}, 1},
    {{{{0x2600, 0x26ff}}}, 1},
    {{{{0x2b00, 0x2bff}}}, 1},
    {{{{0x2700, 0x27bf}}}, 1},
    {{{{0x2900, 0x297f}}}, 1},
    {{{{0x3000, 0x303f}}}, 1},
    {{{{0x3200, 0x32ff}}}, 1},
    {{{{0xdbb8, 0xdbb8}, {0xdd9f, 0xdfff}}}, 2},
    {{{{0x00a9, 0x00ae}}}, 1},
}};

// The code units that take a glyph quad in a label: above a space, and not the thin and zero-width spaces.
bool TakesQuad(char16_t unit) {
    // This must agree with the quads that the label builds, for a unit miscounted here shifts the
    // later pictures onto the wrong letters.
    return unit > 0x20 && !(unit >= 0x2009 && unit <= 0x200b);
}

}  // namespace

REGISTER_COMPONENT(LabelEmojiText);

void LabelEmojiText::Describe(Binder<LabelEmojiText>&) {}

size_t LabelEmojiText::MatchEmojiAt(std::u16string_view value, size_t at) {
    for (const Branch& branch : kBranches) {
        const size_t length = static_cast<size_t>(branch.length);
        // Skips the branch rather than ending the search, as a shorter one further on may still
        // fit at the end of the text.
        if (at + length > value.size()) continue;
        bool holds = true;
        for (size_t unit = 0; unit < length && holds; ++unit) holds = branch.units[unit].Holds(value[at + unit]);
        if (holds) return length;
    }
    return 0;
}

// Copies the text, letting the callback write something in place of each known emoji. For a, a
// two-unit emoji and b, the emoji is met at 1: the buffer gets a, the callback adds its
// placeholder, rest becomes 3, and b is copied at the end.
std::u16string LabelEmojiText::ParseEmoji(std::u16string_view value, const EmojiFound& callback) {
    std::u16string buffer;
    if (value.empty()) return buffer;
    const EmojiDB* database = EmojiDB::Instance();
    size_t rest = 0;
    for (size_t at = 0; at < value.size();) {
        const size_t length = MatchEmojiAt(value, at);
        if (length == 0) {
            ++at;
            continue;
        }
        const std::u16string_view match = value.substr(at, length);
        // A match that the database does not know is stepped over whole, and stays in the text
        // because rest does not move.
        if (callback && database && database->IsEmoji(ToUtf8(match))) {
            buffer.append(value.substr(rest, at - rest));
            callback(match, buffer);
            rest = at + length;
        }
        at += length;
    }
    buffer.append(value.substr(rest));
    return buffer;
}

void LabelEmojiText::OnCreate() {
    text = GetObject()->Get<Label>();
    if (!text) return;
    text->OnFilled = Bind([this](std::span<Vertex> vertices) {
        // Quads that stand before the glyphs are cut off, so that a key counts from the first
        // letter. Four vertices make one quad.
        const size_t first = static_cast<size_t>(text->FirstGlyphQuad()) * 4;
        const size_t count = static_cast<size_t>(text->QuadCount()) * 4;
        if (first + count <= vertices.size()) ModifyVertices2(vertices.subspan(first, count));
    });
}

void LabelEmojiText::OnDestroy() {
    // Pictures placed under the label go with it; those delivered and not yet placed would stay behind.
    for (const auto& [key, entry] : emDic) {
        if (entry->ei && !entry->ei->GetObject()->IsUnder(GetObject())) entry->ei->GetObject()->DestroyNow();
    }
    emDic.clear();
    sourceText.clear();
}

void LabelEmojiText::LateUpdate() {
    // Headless runs draw nothing, so the label is asked for its glyphs here rather than waiting for a drawing.
    if (!emojiInit && !emDic.empty() && text) text->GetMesh();
}

void LabelEmojiText::SetSourceText(std::string_view value) {
    if (value.empty()) {
        if (sourceText.empty()) return;
        sourceText.clear();
        ClearEmoji();
        if (text) text->SetPlainText("");
        return;
    }
    // The same text again keeps its pictures and their frames.
    if (value == sourceText) return;
    Clear();
    // Set after Clear, which empties it, and before the parse, so the source can be read back even
    // when there is no database.
    sourceText = value;
    if (!EmojiDB::Instance() || !text) return;
    const std::u16string shown =
        ParseEmoji(ToUtf16(sourceText),
                   [this](std::u16string_view unicode, std::u16string& buffer) { return AddEmoji(unicode, buffer); });
    text->SetPlainText(ToUtf8(shown));
}

bool LabelEmojiText::AddEmoji(std::u16string_view unicode, std::u16string& buffer) {
    if (unicode.empty()) return false;
    const EmojiDB* database = EmojiDB::Instance();
    const bool nativeSize = database && database->emojiNativeSize;
    // The key is the number of quads before the placeholder. After "Hi " it is 2, as the space
    // takes none; the placeholder itself counts, so an emoji right behind it gets 3.
    int key = static_cast<int>(std::count_if(buffer.begin(), buffer.end(), TakesQuad));
    const std::u16string opening = ToUtf16(fmt::format("<size={}>", EmojiDB::DefaultEmojiImageSize));
    // The opening tag goes in front of the placeholder and is not in the buffer yet, so its units
    // are added here.
    if (nativeSize) key += static_cast<int>(opening.size());
    if (const auto found = emDic.find(key); found != emDic.end()) {
        SetSymbol(found->second, ToUtf8(unicode));
    } else {
        const auto entry = std::make_shared<EmojiPostion>();
        entry->size = nativeSize ? EmojiDB::DefaultEmojiImageSize : static_cast<int>(text ? text->FontSize : 0);
        // Entered before the picture is asked for: ImageArrived destroys a picture whose entry is
        // not in emDic, which would happen if it were delivered during the request.
        emDic.emplace(key, entry);
        SetSymbol(entry, ToUtf8(unicode));
    }
    if (nativeSize) {
        buffer.append(opening).push_back(kPlaceholder);
        buffer.append(u"</size>");
    } else {
        buffer.push_back(kPlaceholder);
    }
    return true;
}

void LabelEmojiText::SetSymbol(const std::shared_ptr<EmojiPostion>& entry, std::string symbol) {
    entry->symbol = std::move(symbol);
    EmojiDB* database = EmojiDB::Instance();
    if (!database) return;
    // The picture may arrive after this label, or this entry, is gone: then it is destroyed, never left about.
    const Ref<LabelEmojiText> self(this);
    // A weak reference, so a request under way does not keep the entry of a replaced text alive.
    const std::weak_ptr<EmojiPostion> waiting = entry;
    database->GetEmojiImage2(entry->symbol, Unowned([self, waiting](Ref<LabelEmojiImage> image) {
                                 const std::shared_ptr<EmojiPostion> alive = waiting.lock();
                                 if (!self || !alive) {
                                     if (image) image->GetObject()->DestroyNow();
                                     return;
                                 }
                                 self->ImageArrived(alive, image);
                             }));
}

void LabelEmojiText::ImageArrived(const std::shared_ptr<EmojiPostion>& entry, const Ref<LabelEmojiImage>& image) {
    const bool current =
        std::any_of(emDic.begin(), emDic.end(), [&entry](const auto& kept) { return kept.second == entry; });
    if (!current) {
        if (image) image->GetObject()->DestroyNow();
        return;
    }
    // An entry owns one picture, so a later delivery replaces the earlier one.
    if (entry->ei) entry->ei->GetObject()->DestroyNow();
    entry->ei = image;
    const EmojiDB* database = EmojiDB::Instance();
    if (image && image->image && !(database && database->emojiNativeSize)) {
        image->image->SetSize(Vec2(static_cast<float>(entry->size)));
    }
    // Before the layout is known the entry has no parent, and this does no more than freeze the
    // frame; PlaceWhenLaidOut then calls Place again.
    Place(*entry);
}

void LabelEmojiText::Place(EmojiPostion& entry) const {
    // A frame of 0 or less leaves the picture playing.
    if (entry.ei && entry.frame > 0) entry.ei->GotoAndStop(entry.frame);
    if (!entry.ei || !entry.parent) return;
    const Ref<Object>& picture = entry.ei->GetObject();
    picture->SetParent(entry.parent, false);
    // Made under the database, away from any interface; the label's layer is what draws it.
    picture->SetLayerRecursively(entry.parent->Layer());
    // One above the label, so that the letters do not cover the picture.
    if (entry.ei->image && text) entry.ei->image->SetDepth(text->Depth() + 1);
    picture->SetLocalPosition(Vec3(entry.anchoredPosition(), 0));
    // Without a recorded quad the position is just the origin, so the picture is not switched on
    // there.
    if (entry.verts2) picture->SetActive(true);
}

void LabelEmojiText::ModifyVertices2(std::span<const Vertex> vertices) {
    if (!IsRunning() || emojiInit || !text || text->Text().empty()) return;
    for (const auto& [key, entry] : emDic) {
        if (key < 0) continue;
        const size_t index = static_cast<size_t>(key) * 4;
        // Key 5 needs vertices 20 to 23. A placeholder beyond the drawn quads records nothing, and
        // its picture is not switched on.
        if (index + 3 >= vertices.size()) continue;
        entry->verts2 = std::array<Vec3, 4>{vertices[index].position, vertices[index + 1].position,
                                            vertices[index + 2].position, vertices[index + 3].position};
    }
    // The label is in the middle of filling its mesh, so objects are not moved here but in a
    // routine.
    StartRoutine(PlaceWhenLaidOut(), kPlacing);
}

Routine LabelEmojiText::PlaceWhenLaidOut() {
    if (emojiInit) co_return;
    co_await NextFrame();
    // A label that shrinks its text to fit its box draws the pictures at the size its letters came out at.
    const EmojiDB* database = EmojiDB::Instance();
    const bool nativeSize = database && database->emojiNativeSize;
    const int drawn = text ? static_cast<int>(std::lround(text->FinalFontSize())) : 0;
    for (const auto& [key, entry] : emDic) {
        // Resized before Place, because the position is worked out from the picture's width and
        // height and from the entry's size.
        if (!nativeSize && drawn > 0 && entry->size != drawn) {
            entry->size = drawn;
            if (entry->ei && entry->ei->image) entry->ei->image->SetSize(Vec2(static_cast<float>(drawn)));
        }
        entry->parent = GetObject();
        Place(*entry);
    }
    // From here on new fills of the mesh are ignored and LateUpdate stops asking for glyphs, until
    // Clear resets the flag.
    emojiInit = true;
}

void LabelEmojiText::SetIsPlaying(bool playing) {
    if (playing == isPlaying) return;
    isPlaying = playing;
    for (const auto& [key, entry] : emDic) {
        if (entry->ei) entry->ei->SetIsPlaying(playing);
    }
}

void LabelEmojiText::SetEmojiImageFrame(std::string_view symbol, int frame) {
    for (const auto& [key, entry] : emDic) {
        if (entry->symbol != symbol) continue;
        // Kept in the entry, so a picture that arrives later is frozen on it by Place.
        entry->frame = frame;
        Place(*entry);
    }
}

void LabelEmojiText::Clear() {
    // A placement still waiting belongs to the old text, whose glyphs it would take for the new one's.
    StopRoutine(kPlacing);
    emojiInit = false;
    sourceText.clear();
    ClearEmoji();
}

// The first loop takes the pictures placed under the label, the second those delivered but still
// outside it.
void LabelEmojiText::ClearEmoji() {
    for (const Ref<LabelEmojiImage>& shown : GetObject()->GetAllInChildren<LabelEmojiImage>()) {
        shown->GetObject()->DestroyNow();
    }
    for (const auto& [key, entry] : emDic) {
        if (entry->ei) entry->ei->GetObject()->DestroyNow();
    }
    emDic.clear();
}

bool EmojiPostion::IsPlaying() const {
    return ei && ei->IsPlaying();
}

// Corners 0 and 1 give x and corners 0 and 3 give y. Where a pair lines up it is an edge, and the
// picture is moved half its size inwards from it. With the left edge at 10, the lower at -20 and a
// picture and size of 32, x is 10 + 16 = 26 and y is -20 + 16 - 6 = -10.
Vec2 EmojiPostion::anchoredPosition() const {
    if (!verts2) return Vec2(0);
    const std::array<Vec3, 4>& q = *verts2;
    const float w = ei && ei->image ? ei->image->Width() : 0;
    const float h = ei && ei->image ? ei->image->Height() : 0;
    float x = (q[0].x + q[1].x) * 0.5f;
    if (q[0].x == q[1].x) x += w * 0.5f;
    float y = (q[0].y + q[3].y) * 0.5f;
    if (q[0].y == q[3].y) y += h * 0.5f - 0.1875f * static_cast<float>(size);
    return {x, y};
}

namespace EmojiTextExtension {

void DoEmojiText(const Ref<Label>& label, std::string_view content) {
    label->GetObject()->GetOrAdd<LabelEmojiText>()->SetSourceText(content);
}

std::string GetDoEmojiText(const Ref<Label>& label) {
    // Gives the text as it was set, with its emoji and not the placeholders. Reading adds the
    // component to a label that has none.
    return label->GetObject()->GetOrAdd<LabelEmojiText>()->SourceText();
}

}  // namespace EmojiTextExtension

void InstallEmojiInput() {
    TextInput::InstallEmojiText({.show =
                                     [](const Ref<Label>& label, std::string_view shown) {
                                         // Without the database the typed text still shows, as plain text, and
                                         // is still kept as the message that the input reads back.
                                         EmojiTextExtension::DoEmojiText(label, shown);
                                         if (!EmojiDB::Instance()) label->SetPlainText(shown);
                                     },
                                 .read = &EmojiTextExtension::GetDoEmojiText});
}

}  // namespace corvane
