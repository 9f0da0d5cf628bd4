/*
 * Parses a text with pugixml and keeps the offset at which each line starts, so that the parser's
 * offsets can be turned into line numbers.
 */
#include "tools/content/xml_source.h"

#include <algorithm>

namespace corvane::content {

XmlSource::XmlSource(std::string fileName, std::string text) : _fileName(std::move(fileName)), _text(std::move(text)) {
    // The line starts are filled before parsing, because reporting a parse error already needs
    // LineAt.
    _lineStarts.push_back(0);
    for (size_t i = 0; i < _text.size(); ++i) {
        if (_text[i] == '\n') _lineStarts.push_back(static_cast<ptrdiff_t>(i + 1));
    }
    const pugi::xml_parse_result result = _document.load_buffer(_text.data(), _text.size());
    if (!result) FailAt({_fileName, LineAt(result.offset)}, "malformed XML: {}", result.description());
    if (!_document.document_element()) FailAt({_fileName, 1}, "the file holds no element");
}

SourcePlace XmlSource::PlaceOf(const pugi::xml_node& node) const {
    return {_fileName, LineAt(node.offset_debug())};
}

int XmlSource::LineAt(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto next = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
    return static_cast<int>(next - _lineStarts.begin());
}

}  // namespace corvane::content
