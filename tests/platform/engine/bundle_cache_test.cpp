/*
 * Stores packed bundles in a temporary folder through BundleCache and loads them back, to check
 * which entries are kept, refused, forgotten or removed. Served makes a download whose hash
 * belongs to its bytes, and tests mix the parts of two downloads to get a mismatch. Load reaches
 * an entry directly or by way of a worker, and LoadError gives the message of a failure, so both
 * ways can be held to the same result. A second cache on the same folder plays the part of a later
 * run.
 */
#include "platform/engine/assets/bundle_cache.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <gmock/gmock.h>

#include "platform/base/digest.h"
#include "platform/base/error.h"
#include "platform/base/zip_archive.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr std::string_view kServer = "http://127.0.0.1:8080/1.0/Linux.bundle/";

// The address and the hash together identify an entry, so the same address with another hash is
// another entry.
struct Download {
    std::string address;
    std::string bytes;
    std::string hash;
};

// A bundle of one text file, as the server would offer it.
Download Served(const std::string& name, std::string text) {
    const std::string bytes = WriteZipArchive({{name + ".txt", std::move(text)}});
    return {std::string(kServer) + name, bytes, Sha256Hex(bytes)};
}

std::string Text(const Shared<Bundle>& bundle, const std::string& name) {
    return bundle->Load<TextAsset>(name + ".txt")->Text;
}

// Loaded at once, or opened on a worker and taken after, as the bundle pass does.
Shared<Bundle> Load(BundleCache& cache, const Download& download, bool aside) {
    if (!aside) return cache.Load("atlas", download.address, download.hash);
    // Waiting on the future at once keeps the test simple to follow; one request was made, so the
    // result is the first element.
    std::vector<BundleCache::Opened> opened = cache.OpenAside({{"atlas", download.address, download.hash}}).get();
    // The opened bundle is moved in, and the name, address and hash must be those it was opened
    // with.
    return cache.Take("atlas", download.address, download.hash, std::move(opened.at(0)));
}

// The try block covers the opening as well as the taking, so it does not matter which of the two
// raises the error. An empty result means that the load succeeded.
std::string LoadError(BundleCache& cache, const Download& download, bool aside = false) {
    try {
        Load(cache, download, aside);
        return "";
    } catch (const CheckedError& error) {
        return error.what();
    }
}

TEST(BundleCache, KeepsABundleUnderItsAddressAndHashAndRefusesWhatDoesNotMatch) {
    const TemporaryFolder folder;
    BundleCache cache(folder / "bundles");
    const Download first = Served("atlas", "old art");
    EXPECT_FALSE(cache.Contains(first.address, first.hash));
    EXPECT_EQ(Text(cache.Store("atlas", first.address, first.hash, first.bytes), "atlas"), "old art");

    // The first cache is still alive here, so the entry must be found on disk and not in the
    // memory of the one that stored it.
    BundleCache later(folder / "bundles");
    EXPECT_TRUE(later.Contains(first.address, first.hash)) << "the cache outlives the run";
    EXPECT_EQ(Text(later.Load("atlas", first.address, first.hash), "atlas"), "old art");
    EXPECT_EQ(Text(Load(later, first, true), "atlas"), "old art");
    const Download changed = Served("atlas", "new art");
    EXPECT_FALSE(later.Contains(changed.address, changed.hash)) << "a changed bundle is a new entry";
    EXPECT_EQ(fs::status(folder / "bundles").permissions(), fs::perms::owner_all);

    // The bytes belong to the other hash, so they are refused, and the entry stored before must
    // remain readable.
    EXPECT_THROW(later.Store("atlas", changed.address, first.hash, changed.bytes), CheckedError);
    EXPECT_EQ(Text(later.Load("atlas", first.address, first.hash), "atlas"), "old art");
    // Here the hash does match, but the bytes are no archive. A matching hash alone must not leave
    // an entry behind.
    const std::string cut = "PK\3\4 cut short";
    EXPECT_THROW(later.Store("atlas", changed.address, Sha256Hex(cut), cut), CheckedError);
    EXPECT_FALSE(later.Contains(changed.address, Sha256Hex(cut)));
    // A malformed hash throws instead of counting as absent: the first is a path, the second has
    // 63 digits in place of 64.
    for (const std::string_view hash : {std::string_view("../../etc/passwd"), std::string_view(first.hash).substr(1)})
        EXPECT_THROW(later.Contains(first.address, hash), CheckedError) << hash;
    EXPECT_THAT(LoadError(later, changed), HasSubstr("is not in the cache"));
    EXPECT_THAT(LoadError(later, changed, true), HasSubstr("is not in the cache"));
}

TEST(BundleCache, AnEntryDamagedOnDiskIsALoadErrorAndIsForgotten) {
    const TemporaryFolder folder;
    BundleCache cache(folder.Location());
    const Download download = Served("atlas", std::string(2000, 'x'));
    cache.Store("atlas", download.address, download.hash, download.bytes);
    // One bundle has been stored, so the first file found is its entry, and the test needs no
    // knowledge of how the cache names files.
    const Path file = fs::directory_iterator(folder.Location())->path();
    for (const bool aside : {false, true}) {
        // One damage cuts the archive in half, the other replaces it with bytes of another kind;
        // both must give the same message in both ways of loading.
        for (const std::string& damaged : {download.bytes.substr(0, download.bytes.size() / 2), std::string(40, 'x')}) {
            WriteFile(file, damaged);
            EXPECT_THAT(LoadError(cache, download, aside), HasSubstr("The cached bundle atlas was altered on disk"));
            EXPECT_FALSE(cache.Contains(download.address, download.hash));
            // The failed load has dropped the entry, so it is stored again for the next round to
            // damage.
            cache.Store("atlas", download.address, download.hash, download.bytes);
        }
    }
}

TEST(BundleCache, TheEntriesUsedLongestAgoMakeRoomFirst) {
    const TemporaryFolder folder;
    BundleCache cache(folder.Location());
    const Download first = Served("first", std::string(3000, '1'));
    const Download second = Served("second", std::string(3000, '2'));
    const Download third = Served("third", std::string(3000, '3'));
    cache.Store("first", first.address, first.hash, first.bytes);
    cache.Store("second", second.address, second.hash, second.bytes);
    // This makes second the entry used longest ago, although first was stored before it.
    cache.MarkAsUsed(first.address, first.hash);
    // The limit is exactly what the two entries take, so the third, of about the same size, fits
    // once one of them has gone.
    cache.SetMaximumSize(cache.SizeOnDisk());
    cache.Store("third", third.address, third.hash, third.bytes);
    EXPECT_TRUE(cache.Contains(first.address, first.hash));
    EXPECT_FALSE(cache.Contains(second.address, second.hash));
    EXPECT_TRUE(cache.Contains(third.address, third.hash));

    // Lowering the limit removes entries at once, without waiting for the next store.
    cache.SetMaximumSize(1);
    EXPECT_EQ(cache.SizeOnDisk(), 0u);
    EXPECT_THAT(Text(cache.Store("third", third.address, third.hash, third.bytes), "third"), HasSubstr("333"))
        << "a bundle larger than the room is still served, and kept until the next one comes";
}

// A child stores bundles one after another until it is killed; the next start finds every entry whole and sweeps
// away the draft of the one cut short, once no writer can still be at it.
TEST(BundleCache, AKillDuringAStoreLeavesWholeEntriesAndNoDraftForLong) {
    const TemporaryFolder folder;
    const std::vector<Download> downloads = [] {
        std::vector<Download> made;
        // Every text has its own letter and length, so a mixture of two bundles cannot pass for a
        // whole one.
        for (int index = 0; index < 8; ++index)
            made.push_back(Served(fmt::format("part{}", index), std::string(300'000 + index, 'a' + index)));
        return made;
    }();
    // Different delays let the kill fall at different points of the work. The folder is shared by
    // the rounds, so later children start on what earlier ones left.
    for (const int delayMicroseconds : {3'000, 20'000, 60'000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BundleCache cache(folder.Location());
            // The loop has no end: the child must never return into the test runner, and only the
            // kill stops it.
            for (size_t round = 0;; ++round) {
                const Download& download = downloads[round % downloads.size()];
                // The round number makes each address new, so each store writes a new entry
                // although the eight bodies repeat.
                cache.Store("part", download.address + std::to_string(round), download.hash, download.bytes);
            }
        }
        usleep(delayMicroseconds);
        kill(child, SIGKILL);
        // Once the child has been waited for, nothing writes to the folder any more and the
        // listing below is stable.
        waitpid(child, nullptr, 0);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Location())) {
            // A draft is set back by an hour, because a recent one could still belong to a writer
            // and would be left alone.
            if (entry.path().extension() == ".tmp")
                fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        }

        // Creating the cache is what sweeps the old drafts away, so it must come after their times
        // are changed and before the folder is checked.
        BundleCache survivor(folder.Location());
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Location())) {
            ASSERT_EQ(entry.path().extension(), ".bundle") << entry.path();
            const std::optional<std::string> bytes = ReadFile(entry.path());
            ASSERT_TRUE(bytes);
            // The content must equal one of the eight bodies to the byte; a file that merely opens
            // as an archive would not be enough.
            EXPECT_TRUE(std::ranges::any_of(downloads, [&](const Download& d) { return d.bytes == *bytes; }))
                << entry.path() << " is not a whole bundle";
        }
    }
}

}  // namespace
}  // namespace corvane
