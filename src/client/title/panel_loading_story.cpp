/*
 * Reads the story from JSON into two maps keyed by chapter number, makes a list button for each
 * chapter and shows one page at a time. contentIndex and detailIndex hold the reader's place. The
 * chapter, previous and next handlers change that place first and then call ShowPage, which looks
 * it up with at(), so the place must name an existing page by then. Paging has no range check of
 * its own: it relies on the previous and next buttons being hidden at the ends.
 */
#include "client/title/panel_loading_story.h"

#include <fmt/format.h>

#include "client/resources/prefab_loader.h"
#include "client/ui/content_button.h"
#include "platform/base/json.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_LoadingStory);

namespace {

struct StoryChapter {
    std::string Title;
    std::vector<std::string> Pages;
    FIELDS(Title, Pages)
};

struct StoryBook {
    std::vector<StoryChapter> Chapters;
    FIELDS(Chapters)
};

}  // namespace

void Panel_LoadingStory::Describe(Binder<Panel_LoadingStory>& b) {
    b.FIELD(_lblTitle).FIELD(_lblDetail).FIELD(_barPatch).FIELD(_tableContent).FIELD(_objContent).FIELD(_objTouch);
    b.FIELD(_objBtnPrev).FIELD(_objBtnNext).FIELD(_lblPageCount);
    b.METHOD(OnBtnContentListOn).METHOD(OnBtnContentListOff).METHOD(OnBtnPrev).METHOD(OnBtnNext);
}

void Panel_LoadingStory::Start() {
    Show(true, false, true);
    BuildChapters();
    // The map runs in ascending key order, so the buttons follow the story file and the front one,
    // selected below, is chapter 0.
    for (const auto& [chapter, title] : _dicContent) {
        const Ref<Object> made = PrefabLoader::Instantiate(kButtonTemplate, _tableContent->GetObject());
        Require(static_cast<bool>(made), "The chapter button {} is missing", kButtonTemplate);
        const Ref<UIContentButton> button = made->Get<UIContentButton>();
        button->SetContentData(chapter, title, Bind(&Panel_LoadingStory::OnBtnContent));
        _listUIContentButton.push_back(button);
    }
    _tableContent->Reposition();
    if (!_listUIContentButton.empty()) _listUIContentButton.front()->OnBtnContentSelect();
}

void Panel_LoadingStory::BuildChapters() {
    const Shared<TextAsset> story = Assets::Find<TextAsset>(kStoryFile);
    Require(story != nullptr, "The loading story {} is missing", kStoryFile);
    const StoryBook book = FromJson<StoryBook>(story->Text);
    for (size_t chapter = 0; chapter < book.Chapters.size(); ++chapter) {
        const int number = static_cast<int>(chapter);
        _dicContent[number] = book.Chapters[chapter].Title;
        const std::vector<std::string>& pages = book.Chapters[chapter].Pages;
        // A chapter without pages gets a title but no entry in _dicDetail; PageCount therefore
        // looks with find and answers 0 for it.
        for (size_t page = 0; page < pages.size(); ++page) _dicDetail[number][static_cast<int>(page)] = pages[page];
    }
}

int Panel_LoadingStory::PageCount(int chapter) const {
    const auto pages = _dicDetail.find(chapter);
    return pages == _dicDetail.end() ? 0 : static_cast<int>(pages->second.size());
}

void Panel_LoadingStory::SetTouch() {
    _objTouch->SetActive(true);
    isTouch = true;
}

void Panel_LoadingStory::OnBtnContentListOn() {
    _objContent->SetActive(true);
}

void Panel_LoadingStory::OnBtnContentListOff() {
    // While the list is showing, this button only hides it, even after SetTouch. Once the wait is
    // over, a press with the list already hidden destroys the whole reader.
    if (isTouch && !_objContent->IsActiveSelf()) return GetObject()->Destroy();
    _objContent->SetActive(false);
}

void Panel_LoadingStory::OnBtnContent(int chapter) {
    // Choosing the open chapter just closes the list and keeps the page. contentIndex starts at
    // -1, which no chapter has, so the first choice always goes on to show its page.
    if (chapter == contentIndex) return _objContent->SetActive(false);
    for (const Ref<UIContentButton>& button : _listUIContentButton) {
        if (button->ownIndex == contentIndex) button->OffContent();
    }
    contentIndex = chapter;
    detailIndex = 0;
    _objBtnPrev->SetActive(false);
    _objBtnNext->SetActive(PageCount(chapter) > 1);
    ShowPage();
}

void Panel_LoadingStory::OnBtnNext() {
    _objBtnPrev->SetActive(true);
    ++detailIndex;
    // With 3 pages, the step to detailIndex 2 reaches 3 - 1 and hides the button, so no press can
    // go past the last page.
    if (detailIndex >= PageCount(contentIndex) - 1) _objBtnNext->SetActive(false);
    ShowPage();
}

void Panel_LoadingStory::OnBtnPrev() {
    _objBtnNext->SetActive(true);
    --detailIndex;
    if (detailIndex <= 0) _objBtnPrev->SetActive(false);
    ShowPage();
}

void Panel_LoadingStory::ShowPage() {
    _lblTitle->SetText(_dicContent.at(contentIndex));
    _lblDetail->SetText(_dicDetail.at(contentIndex).at(detailIndex));
    _lblPageCount->SetText(fmt::format("{}/{}", detailIndex + 1, PageCount(contentIndex)));
}

}  // namespace corvane
