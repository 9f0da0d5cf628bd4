// Writes every component that the client registers, with its fields and methods, as JSON: the schema against which
// the content compiler checks templates.
#include <cstdio>
#include <string>

#include "platform/base/files.h"
#include "platform/engine/core/component_type.h"

int main(int argc, char** argv) {
    const std::string schema = corvane::ComponentType::DescribeAll();
    if (argc < 2) {
        std::fputs(schema.c_str(), stdout);
        return 0;
    }
    try {
        corvane::WriteFile(argv[1], schema);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvane-schema: %s\n", error.what());
        return 1;
    }
    return 0;
}
