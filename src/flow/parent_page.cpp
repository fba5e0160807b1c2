/*
 * Builds the list of progress lines and the bar chart from the stored progress. Start, NextPage
 * and ForgetProgress all end in Fill, which removes the earlier lines and bars, turns the progress
 * rows into texts, works out the paging and creates nodes for the current page only. The page
 * index survives between fills, while the line count starts again at each one.
 */
#include "flow/parent_page.h"

#include <algorithm>
#include <cmath>

#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/progress/progress_service.h"
#include "services/progress/progress_summary.h"

namespace talvo {

void ParentPage::Start() {
    // The template is only a pattern to copy: it is hidden here, and AddLine switches each copy
    // on.
    if (lineTemplate) lineTemplate->SetActive(false);
    Fill();
}

// Spares the template, which may itself be a child of the list; destroying it would leave nothing
// to copy for the next fill.
void ParentPage::Clear(Node* parent) {
    if (!parent) return;
    // Copy the list first: Destroy detaches each child at once.
    std::vector<Node*> old;
    for (const auto& child : parent->Children())
        if (child.get() != lineTemplate.get()) old.push_back(child.get());
    for (Node* child : old) world().Destroy(child);
}

void ParentPage::AddLine(const std::string& text, float step) {
    Node* parent = list.get();
    if (!parent || !lineTemplate) return;
    Node* line = world().Instantiate(*lineTemplate, parent, Placement::KeepLocalPosition);
    if (!line) return;
    line->SetActive(true);
    RectTransform& rect = line->rect();
    // Anchored to the parent's top edge and stretched across its width, less the padding on both
    // sides.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-2 * padding, step};
    // The half step places the line's middle, given a centred pivot: with padding 40 and step 56
    // the first line is at -68 and the second at -124.
    rect.anchoredPosition = {0, -padding - step * (static_cast<float>(lines_) + 0.5f)};
    Text* label = line->GetComponent<Text>();
    if (!label) label = line->GetComponentInChildren<Text>();
    if (label) label->text = text;
    ++lines_;
}

void ParentPage::Fill() {
    Clear(list.get());
    Clear(chart.get());
    lines_ = 0;
    ProgressService& progress = world().System<ProgressService>();
    const ProgressData& data = progress.Data();
    std::vector<ProgressRow> rows = ProgressSummary::Rows(data);
    if (emptyNote) emptyNote->SetActive(rows.empty());
    std::vector<std::string> texts;
    // A start value no category is expected to equal, so the first row gets a heading even if its
    // category is empty.
    const std::string none = "\x01";
    std::string category = none;
    for (const ProgressRow& row : rows) {
        // A heading is added whenever the category differs from the row before, so rows must come
        // grouped by category.
        if (row.category != category) {
            category = row.category;
            texts.push_back(ProgressSummary::Heading(category));
        }
        texts.push_back(row.title + ": " + ProgressSummary::Counts(row));
    }
    // Lines keep their height, so they stay readable; the rest goes on further pages.
    std::size_t perPage = texts.size();
    if (Node* parent = list.get(); parent && lineHeight > 0) {
        const float room = parent->rect().sizeDelta.y - 2 * padding;
        // A list 700 high with padding 40 has room for 620 / 56 = 11 whole lines. The minimum of 1
        // is applied before the cast, so a negative room never becomes a huge unsigned count.
        perPage = static_cast<std::size_t>(std::max(1.0f, std::floor(room / lineHeight)));
    }
    // With no texts and no usable list height perPage is still 0 here, and the next line divides
    // by it.
    perPage = std::max<std::size_t>(1, perPage);
    // Rounds up: 25 lines at 11 a page take 3 pages. No lines still make one page.
    pages_ = std::max(1, static_cast<int>((texts.size() + perPage - 1) / perPage));
    // The page kept from the last fill may no longer exist if there are now fewer lines.
    page_ = std::clamp(page_, 0, pages_ - 1);
    if (nextPageButton) nextPageButton->SetActive(pages_ > 1);
    const std::size_t first = static_cast<std::size_t>(page_) * perPage;
    for (std::size_t i = first; i < std::min(texts.size(), first + perPage); ++i)
        AddLine(texts[i], lineHeight);
    Node* area = chart.get();
    if (!area || chartDays <= 0) return;
    std::vector<int> perDay = ProgressSummary::ActivitiesPerDay(data, progress.Today(), chartDays);
    // At least 1, so days without any activity do not lead to a division by zero.
    const int most = std::max(1, *std::max_element(perDay.begin(), perDay.end()));
    const float slot = 1.0f / static_cast<float>(perDay.size());
    for (std::size_t i = 0; i < perDay.size(); ++i) {
        if (perDay[i] == 0) continue;
        Node& bar = world().CreateNode("Day" + std::to_string(i), area);
        // Each bar takes the middle 70% of its day's slot. Its height is relative to the busiest
        // day: 3 activities against a top of 6 reach halfway up.
        bar.rect().anchorMin = {slot * (static_cast<float>(i) + 0.15f), 0};
        bar.rect().anchorMax = {slot * (static_cast<float>(i) + 0.85f),
                                static_cast<float>(perDay[i]) / static_cast<float>(most)};
        bar.rect().sizeDelta = {0, 0};
        Image& image = bar.AddComponent<Image>();
        image.color = barColor;
        image.raycastTarget = false;
    }
}

void ParentPage::NextPage() {
    page_ = pages_ > 1 ? (page_ + 1) % pages_ : 0;
    Fill();
}

void ParentPage::ForgetProgress() {
    page_ = 0;
    // A failure is only logged; the refill then shows whatever the service still holds.
    if (!world().System<ProgressService>().Forget())
        LogError("ParentPage: the progress could not be removed");
    Fill();
}

void ParentPage::BackToStartScreen() {
    LoadingManager::Load(world(), "StartScreen");
}

// Warnings are enough, since AddLine and Fill skip the part whose node is missing.
void ParentPage::Rules(const ParentPage& page, RuleReport& report) {
    if (!page.list) report.Warning("/list", "the node the lines go under", "none");
    if (!page.lineTemplate) report.Warning("/lineTemplate", "a line with a Text", "none");
    if (!page.chart) report.Warning("/chart", "the node the chart's bars fill", "none");
}

}  // namespace talvo
