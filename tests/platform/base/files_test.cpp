/*
 * Writes and reads files in a temporary folder to check that a write creates the folders on its
 * way, replaces the old content whole and leaves nothing behind when it fails.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(Files, ReplacesAFileWholeAndLeavesNoDraft) {
    const TemporaryFolder folder;
    const Path file = folder / "new/secret";
    EXPECT_FALSE(ReadFile(file));

    WriteFile(file, "a longer first text");
    // The second text is shorter and holds a zero byte, so a rest of the first one or a stop at
    // the zero would show.
    WriteFile(file, std::string("a\0b", 3), FileAccess::OwnerOnly);
    EXPECT_EQ(ReadFile(file), std::string("a\0b", 3));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_THROW(WriteFile(folder / "new", "a folder is in the way"), CheckedError);
    EXPECT_FALSE(ReadFile(folder / "new"));
    // The two entries are the folder new and the file secret; a draft left by the failed write
    // would be a third.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Location()), {}), 2);
}

}  // namespace
}  // namespace corvane
