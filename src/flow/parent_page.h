#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

class Node;

/// The grown-ups' page: what the learner has done, topic by topic under each category
/// (finished, times played, right and wrong answers), and a bar chart of the activities played
/// on each of the last `chartDays` days. Lines keep their height: what does not fit the list
/// goes on further pages, turned by `nextPageButton` (shown only when there are several).
/// Forgetting the progress is bound to a second hold.
class ParentPage : public Component {
  public:
    Ref<Node> list;          // the lines go here, from its top down
    Ref<Node> lineTemplate;  // a line with a Text on it or below it; copied for each line
    float lineHeight = 56;
    float padding = 40;  // between the list's border and its lines
    Ref<Node> chart;     // the bars fill its rectangle, oldest day on the left
    Color barColor{0.2f, 0.45f, 0.85f, 1};
    int chartDays = 28;
    Ref<Node> emptyNote;       // shown while nothing has been played
    Ref<Node> nextPageButton;  // shown while the lines take more than one page

    void Start() override;
    /// Removes the progress and shows the page empty.
    void ForgetProgress();
    void BackToStartScreen();
    /// Shows the next page of lines (after the last, the first again).
    void NextPage();

    /// The lines as shown: category headings, and "TITLE: finished N, played N, right N, wrong N".
    int LineCount() const { return lines_; }
    /// The pages the lines take, and the one shown (from 0).
    int PageCount() const { return pages_; }
    int page() const { return page_; }

    static void Rules(const ParentPage& page, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("list", list);
        v("lineTemplate", lineTemplate);
        v("lineHeight", lineHeight);
        v("padding", padding);
        v("chart", chart);
        v("barColor", barColor);
        v("chartDays", chartDays);
        v("emptyNote", emptyNote);
        v("nextPageButton", nextPageButton);
    }
    template <class M>
    static void Methods(M& m) {
        m("ForgetProgress", &ParentPage::ForgetProgress);
        m("BackToStartScreen", &ParentPage::BackToStartScreen);
        m("NextPage", &ParentPage::NextPage);
    }

  private:
    void Fill();
    void Clear(Node* parent);
    void AddLine(const std::string& text, float step);
    int lines_ = 0;
    int page_ = 0;
    int pages_ = 1;
};

}  // namespace talvo
