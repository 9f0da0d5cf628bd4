// The title's own arithmetic, the download puzzle's board and the story reader, on the built-in templates.
#include <gmock/gmock.h>

#include "client/resources/prefab_loader.h"
#include "client/title/panel_loading_story.h"
#include "client/title/panel_puzzle.h"
#include "client/title/panel_title.h"
#include "engine_test.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// The whole is 28 steps, so the percentage is steps * 100 / 28 with the fraction dropped: 1 step
// is 3.57 and shows 3, 27 steps are 96.4 and show 96. Only the 28th step reaches 100.
TEST(TitleFigures, ThePercentageCutsTowardZero) {
    for (const auto& [steps, percent] : {std::pair{0, 0}, {1, 3}, {14, 50}, {27, 96}, {28, 100}}) {
        EXPECT_EQ(Panel_Title::Percent(steps), percent) << steps << " steps";
    }
}

// Sizes round up in either unit, so a started kilobyte or megabyte counts whole: 1500 bytes are
// 1.46 KB and read 2 KB, 3500000 are 3.34 MB and read 4 MB. The limit itself, 1048576 bytes, still
// reads in kilobytes; one byte more changes the unit and already rounds up to 2 MB.
TEST(TitleFigures, TheDownloadSizeIsWholeKilobytesUpTo1024) {
    EXPECT_EQ(Panel_Title::DownloadSizeText(1'048'576), "1024 KB");
    EXPECT_EQ(Panel_Title::DownloadSizeText(1'048'577), "2 MB");
    EXPECT_EQ(Panel_Title::DownloadSizeText(1'500), "2 KB");
    EXPECT_EQ(Panel_Title::DownloadSizeText(3'500'000), "4 MB");
}

// The wait is 5 * (ahead / 500 + 1) seconds in whole division: 499 ahead still gives 5, 500 gives
// 10, and 1234 gives 5 * (2 + 1) = 15. An empty queue keeps the five-second minimum.
TEST(TitleFigures, TheQueueIsAskedAgainFiveSecondsLaterForEveryFiveHundredAhead) {
    for (const auto& [ahead, seconds] : {std::pair{0, 5.0f}, {499, 5.0f}, {500, 10.0f}, {1234, 15.0f}}) {
        EXPECT_EQ(Panel_Title::WaitingPollSeconds(ahead), seconds) << ahead << " ahead";
    }
}

class PuzzleTest : public EngineTest {
protected:
    PuzzleTest() {
        UIRoot::Create();
        const Ref<Object> made = PrefabLoader::Instantiate(Panel_Puzzle::kTemplate, nullptr);
        made->SetActive(true);
        panel = made->Get<Panel_Puzzle>();
        Step();
        // Each test begins with the puzzle already started, so the tiles' current cells may differ
        // from their home cells.
        panel->StartPuzzle();
        board = panel->_puzzle;
    }

    // Every tile by its home cell, from the bottom-left.
    std::vector<Ref<UIPuzzleTile>> Tiles() const {
        std::vector<Ref<UIPuzzleTile>> tiles;
        for (int row = 0; row < board->Height; ++row) {
            for (int column = 0; column < board->Width; ++column) tiles.push_back(board->TileAt(column, row));
        }
        return tiles;
    }
    // Looks a tile up by the cell it occupies now, whereas TileAt goes by the home cell, which
    // sliding does not change. Null when no tile is in that cell.
    Ref<UIPuzzleTile> TileIn(int column, int row) const {
        for (const Ref<UIPuzzleTile>& tile : Tiles()) {
            if (tile->GridLocation.x == column && tile->GridLocation.y == row) return tile;
        }
        return nullptr;
    }
    // Puts every tile home, as a player who has solved the board.
    void Solve() {
        for (const Ref<UIPuzzleTile>& tile : Tiles()) {
            // Both fields are set by hand, as no click runs here to update them. TargetPosition
            // keeps its old value.
            tile->GridLocation = tile->ArrayLocation;
            tile->CorrectLocation = true;
        }
    }

    Ref<Panel_Puzzle> panel;
    Ref<UIPuzzleDisplay> board;
};

TEST_F(PuzzleTest, OnlyTheBottomLeftTileIsTheEmptySlotAndASlideNextToItSwapsThem) {
    const std::vector<Ref<UIPuzzleTile>> tiles = Tiles();
    EXPECT_EQ(std::ranges::count_if(tiles, [](const auto& tile) { return !tile->Active; }), 1);
    const Ref<UIPuzzleTile> empty = board->TileAt(0, 0);
    EXPECT_FALSE(empty->Active);
    EXPECT_FALSE(empty->GetObject()->IsActive()) << "the empty slot is neither seen nor touched";

    // The slot's home is (0, 0), but its current cell can be anywhere on the board, so the
    // neighbours are worked out from GridLocation.
    const int column = static_cast<int>(empty->GridLocation.x), row = static_cast<int>(empty->GridLocation.y);
    // A tile two cells away stays; the one beside the slot takes its cell.
    const Ref<UIPuzzleTile> beside = TileIn(column > 0 ? column - 1 : column + 1, row);
    // Distance is counted in columns plus rows, so a diagonal neighbour, at 1 + 1 = 2, also counts
    // as too far to slide.
    const Ref<UIPuzzleTile> far = *std::ranges::find_if(tiles, [&](const auto& tile) {
        return std::abs(tile->GridLocation.x - column) + std::abs(tile->GridLocation.y - row) >= 2;
    });
    // The cells are copied before the clicks because a slide changes GridLocation. The far tile is
    // clicked first, while the slot is still where it was measured.
    const Vec2 farCell = far->GridLocation, besideCell = beside->GridLocation;
    far->OnBtnClick();
    EXPECT_EQ(far->GridLocation, farCell);
    beside->OnBtnClick();
    EXPECT_EQ(beside->GridLocation, Vec2(static_cast<float>(column), static_cast<float>(row)));
    EXPECT_EQ(empty->GridLocation, besideCell);
}

TEST_F(PuzzleTest, TheCellsLieAHundredApartFromTheBoardsMiddle) {
    // Four cells centred on the origin put cell 0 at (0 - 1.5) * 100 = -150, and cell (2, 1) at x
    // = 50, y = -50.
    EXPECT_EQ(board->CellPosition(0, 0), Vec3(-150, -150, 0));
    EXPECT_EQ(board->CellPosition(2, 1), Vec3(50, -50, 0));
    for (const Ref<UIPuzzleTile>& tile : Tiles()) {
        const Vec2 cell = tile->GridLocation;
        // The target follows the tile's current cell, not its home cell.
        EXPECT_EQ(tile->TargetPosition, board->CellPosition(static_cast<int>(cell.x), static_cast<int>(cell.y)));
    }
}

TEST_F(PuzzleTest, ABoardWithASinglePictureShowsItAgainAtEveryReset) {
    const Ref<Object> made = PrefabLoader::Instantiate(Panel_Puzzle::kTemplate, nullptr);
    const Ref<Panel_Puzzle> single = made->Get<Panel_Puzzle>();
    // The picture list has to be in place before the panel is activated and started, so this test
    // makes its own panel instead of using the fixture's.
    single->_puzzle->Pictures = "Puzzle_Watch";
    made->SetActive(true);
    Step();
    single->StartPuzzle();
    // The first pass sees the picture chosen by StartPuzzle, the second the one chosen by a
    // restart.
    for (int reset = 0; reset < 2; ++reset) {
        EXPECT_EQ(single->_puzzle->GetCurrentIndex(), 0);
        EXPECT_TRUE(single->_puzzle->GetCurrentTexture());
        single->OnBtnPuzzleRestart();
    }
}

TEST_F(PuzzleTest, ASolvedBoardOpensItsPictureOnlyOnceTheDownloadIsAccepted) {
    Solve();
    // Solving alone is not enough: frames pass with every tile home and the picture stays closed
    // until the download is offered and accepted.
    Step(3);
    EXPECT_FALSE(panel->_objOpen->IsActive());
    panel->SetBundleStart(nullptr, "3 MB");
    panel->OnBtnBundleOk();
    Step(2);
    EXPECT_TRUE(panel->_objOpen->IsActive());
    EXPECT_FALSE(panel->_lblFlavorText->Text().empty());
}

TEST_F(PuzzleTest, ANewPictureIsNeverTheLastOneAndCancelThenAskAgainKeepsTheSize) {
    for (int reset = 0; reset < 6; ++reset) {
        // The index is read before each restart, so every picture is compared with the one just
        // before it; an older picture may come back.
        const int last = board->GetCurrentIndex();
        panel->OnBtnPuzzleRestart();
        EXPECT_NE(board->GetCurrentIndex(), last);
    }
    panel->SetBundleStart(nullptr, "12 KB");
    const std::string question = panel->_lblLockText->Text();
    EXPECT_THAT(question, testing::HasSubstr("12 KB"));
    panel->OnBtnBundleCancel();
    EXPECT_NE(panel->_lblLockText->Text(), question);
    EXPECT_TRUE(panel->_objBundleRestart->IsActive());
    // Asking again restores the full question, size included, without another SetBundleStart.
    panel->OnBtnBundleRestart();
    EXPECT_EQ(panel->_lblLockText->Text(), question);
}

class LoadingStoryTest : public EngineTest {
protected:
    LoadingStoryTest() {
        UIRoot::Create();
        const Ref<Object> made = PrefabLoader::Instantiate(Panel_LoadingStory::kTemplate, nullptr);
        story = made->Get<Panel_LoadingStory>();
        Step();
    }
    std::string Page() const { return story->_lblPageCount->Text(); }
    bool Prev() const { return story->_objBtnPrev->IsActiveSelf(); }
    bool Next() const { return story->_objBtnNext->IsActiveSelf(); }

    // Tests false once the reader has closed, which is how the last test sees it go.
    Ref<Panel_LoadingStory> story;
};

TEST_F(LoadingStoryTest, TwelveChaptersOpenAtTheFirstPageOfTheFirst) {
    ASSERT_EQ(story->ChapterCount(), 12);
    // Indexed by chapter from zero, while the page label counts from one: chapter 0 has 2 pages
    // and opens at "1/2".
    const std::vector<int> pages = {2, 3, 1, 2, 2, 3, 3, 5, 6, 3, 2, 4};
    for (int chapter = 0; chapter < 12; ++chapter) EXPECT_EQ(story->PageCount(chapter), pages[chapter]) << chapter;
    EXPECT_EQ(story->ContentIndex(), 0);
    EXPECT_EQ(Page(), "1/2");
    EXPECT_FALSE(story->_lblTitle->Text().empty());
    EXPECT_FALSE(Prev());
    EXPECT_TRUE(Next());
}

TEST_F(LoadingStoryTest, PagesTurnWithinTheirChapterAndAOnePageChapterHasNoButtons) {
    // Chapter 1 has three pages, so its middle page is the one place here where both buttons show.
    story->OnBtnContent(1);
    story->OnBtnNext();
    EXPECT_EQ(Page(), "2/3");
    EXPECT_TRUE(Prev() && Next());
    story->OnBtnNext();
    EXPECT_EQ(Page(), "3/3");
    EXPECT_FALSE(Next());
    story->OnBtnPrev();
    story->OnBtnPrev();
    EXPECT_EQ(Page(), "1/3");
    EXPECT_FALSE(Prev());
    story->OnBtnContent(2);
    EXPECT_EQ(Page(), "1/1");
    EXPECT_FALSE(Prev() || Next());
}

TEST_F(LoadingStoryTest, TheChapterShownAgainOnlyClosesTheList) {
    story->OnBtnNext();
    // Chapter 0 is already open at its second page; choosing it again must not turn back to "1/2".
    story->OnBtnContent(0);
    EXPECT_EQ(Page(), "2/2");
    EXPECT_FALSE(story->_objContent->IsActiveSelf());
}

TEST_F(LoadingStoryTest, ClosingTheHiddenListClosesTheReaderOnlyOnceTheWaitIsOver) {
    // The first call hides the list, and the second would close the reader if the wait were over.
    story->OnBtnContentListOff();
    story->OnBtnContentListOff();
    Step();
    ASSERT_TRUE(story) << "the wait goes on: the reader stays";
    story->SetTouch();
    EXPECT_TRUE(story->_objTouch->IsActiveSelf());
    // Showing the list again means the next close has a list to hide, so the reader survives it
    // even though SetTouch has ended the wait.
    story->OnBtnContentListOn();
    story->OnBtnContentListOff();
    Step();
    ASSERT_TRUE(story) << "the first close only hides the list";
    story->OnBtnContentListOff();
    Step();
    EXPECT_FALSE(story);
}

}  // namespace
}  // namespace corvane
