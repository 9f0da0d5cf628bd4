// A reader of the carrier's background story for a long wait: twelve chapters of a few pages each, chosen from a
// list, paged with previous and next, over a progress bar that a loader drives. Once the loader says the wait is
// over, the list's close button closes the reader too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class ProgressBar;
class Table;
class UIContentButton;

class Panel_LoadingStory : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_LoadingStory";
    static constexpr std::string_view kStoryFile = "loading_story.json";
    static constexpr std::string_view kButtonTemplate = "UIContentButton";
    static void Describe(Binder<Panel_LoadingStory>& b);

    Ref<Label> _lblTitle;
    Ref<Label> _lblDetail;
    Ref<ProgressBar> _barPatch;
    Ref<Table> _tableContent;
    Ref<Object> _objContent;
    Ref<Object> _objTouch;
    Ref<Object> _objBtnPrev;
    Ref<Object> _objBtnNext;
    Ref<Label> _lblPageCount;

    void Start() override;

    Ref<ProgressBar> GetBarPatch() const { return _barPatch; }
    // The wait is over: the hint to close shows, and closing the hidden chapter list closes the reader.
    void SetTouch();
    void OnBtnContentListOn();
    void OnBtnContentListOff();
    void OnBtnContent(int chapter);
    void OnBtnPrev();
    void OnBtnNext();

    int ContentIndex() const { return contentIndex; }
    int DetailIndex() const { return detailIndex; }
    int ChapterCount() const { return static_cast<int>(_dicContent.size()); }
    int PageCount(int chapter) const;

private:
    // The chapters' titles and pages, from the story file beside the template.
    void BuildChapters();
    void ShowPage();

    int contentIndex = -1;
    int detailIndex = 0;
    std::vector<Ref<UIContentButton>> _listUIContentButton;
    bool isTouch = false;
    std::map<int, std::string> _dicContent;
    std::map<int, std::map<int, std::string>> _dicDetail;
};

}  // namespace corvane
