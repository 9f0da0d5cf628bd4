// An XML source file held in memory, which can say on which line each of its elements stands.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tools/content/source_error.h"

namespace corvane::content {

class XmlSource {
public:
    // A malformed file is a SourceError at the line where the parser stopped.
    XmlSource(std::string fileName, std::string text);

    const pugi::xml_document& Document() const { return _document; }
    pugi::xml_node Root() const { return _document.document_element(); }
    const std::string& FileName() const { return _fileName; }
    SourcePlace PlaceOf(const pugi::xml_node& node) const;

private:
    int LineAt(ptrdiff_t offset) const;

    std::string _fileName;
    std::string _text;
    std::vector<ptrdiff_t> _lineStarts;
    pugi::xml_document _document;
};

}  // namespace corvane::content
