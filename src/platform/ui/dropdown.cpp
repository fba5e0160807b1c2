/*
 * Runs a pick-one widget whose option list exists as nodes only while it is open. Show builds the
 * list under the canvas root, sized and placed from the dropdown's rectangle, and Hide destroys it
 * and clears the state that describes it. While it is open, firstVisible_ is the whole scroll
 * state: taps, drags and ScrollTo go through ScrollBy, which clamps it and lets PlaceRows move the
 * rows, thumb and arrows to match. A picked row closes the list and then goes through SetValue,
 * which updates the caption before it notifies listeners.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnLayout() {
    // Compares the index and the option count, not the texts, so a text edited in place reaches
    // the caption through an explicit RefreshShownValue.
    if (value != shownValue_ || options.size() != shownCount_) RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::SetValueWithoutNotify(int index) {
    int last = static_cast<int>(options.size()) - 1;
    // An empty list gives last = -1, and std::clamp needs its low bound no greater than its high
    // one, so that case yields 0 separately. With 3 options, index 7 becomes 2.
    value = last < 0 ? 0 : std::clamp(index, 0, last);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = value;
    SetValueWithoutNotify(index);
    // The comparison uses the clamped value: with 3 options and value 2, SetValue(9) lands on 2
    // again and fires nothing.
    if (value != before) onValueChanged.Invoke(this, BindingArg{value});
}

void Dropdown::RefreshShownValue() {
    shownValue_ = value;
    shownCount_ = options.size();
    Text* caption = captionText.get();
    if (!caption) return;
    // The field is public and can be set directly, so the range is checked here as well; an index
    // outside it blanks the caption.
    bool inRange = value >= 0 && value < static_cast<int>(options.size());
    caption->text = inRange ? options[static_cast<std::size_t>(value)] : std::string();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

int Dropdown::IndexOf(const std::string& option) const {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == option) return static_cast<int>(i);
    return -1;
}

Node* Dropdown::OptionNode(int i) const {
    if (i < 0 || i >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(i)].get();
}

void Dropdown::Hide() {
    // Does nothing harmful when the list is already closed, which Show, OnDisable and OnDestroy
    // rely on. Resetting list_ makes IsExpanded false at once, whenever the node itself goes away.
    if (Node* list = list_.get()) world().Destroy(list);
    list_.Reset();
    scrollThumb_.Reset();
    scrollUp_.Reset();
    scrollDown_.Reset();
    items_.clear();
    firstVisible_ = 0;
    visibleCount_ = 0;
}

void Dropdown::ScrollBy(int rows) {
    if (!list_) return;
    int n = static_cast<int>(items_.size());
    // The last valid start leaves a full page in view: with 10 options and 4 visible it is 6, so
    // ScrollBy(3) from 5 stops at 6.
    int first = std::clamp(firstVisible_ + rows, 0, std::max(0, n - visibleCount_));
    if (first == firstVisible_) return;
    firstVisible_ = first;
    PlaceRows();
}

void Dropdown::ScrollTo(int index) {
    if (!list_ || index < 0 || index >= static_cast<int>(items_.size())) return;
    // Moves the option just to the nearer edge. With options 2 to 5 in view, index 7 scrolls by 7
    // - 5 = 2 and the view becomes 4 to 7.
    if (index < firstVisible_)
        ScrollBy(index - firstVisible_);
    else if (index >= firstVisible_ + visibleCount_)
        ScrollBy(index - (firstVisible_ + visibleCount_ - 1));
}

bool Dropdown::DragToShow(int index, Vec2& from, Vec2& to) const {
    if (!list_ || index < 0 || index >= static_cast<int>(items_.size()) || visibleCount_ < 1) return false;
    int rows = 0;
    if (index < firstVisible_) rows = index - firstVisible_;
    if (index >= firstVisible_ + visibleCount_) rows = index - (firstVisible_ + visibleCount_ - 1);
    if (rows == 0) return false;
    Node* middle = OptionNode(firstVisible_ + visibleCount_ / 2);
    if (!middle) return false;
    // At most half a list per drag, so the finger stays on the screen.
    int most = std::max(1, visibleCount_ / 2);
    // A distant option can therefore take several drags, with this method asked again after each
    // one.
    rows = std::clamp(rows, -most, most);
    Rect r = Canvas::ScreenRectOf(*middle);
    from = Canvas::ScreenPointOf(*middle);
    // Half a row more than needed: whole rows are counted, rounding down.
    float pixels = (static_cast<float>(std::abs(rows)) + 0.5f) * r.height;
    // Positive rows drag towards larger y, matching DropdownList::OnDrag, where a positive delta.y
    // brings later options into view. Two rows of 50 pixels give a drag of 125.
    to = {from.x, from.y + (rows > 0 ? pixels : -pixels)};
    return true;
}

void Dropdown::PlaceRows() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Node* item = items_[i].get();
        if (!item) continue;
        // The slot within the view, negative for options scrolled off the top. Slot centres run
        // downwards from listTop_: with listTop_ 90 and 60-unit rows, slots 0, 1 and 2 sit at 60,
        // 0 and -60.
        int row = static_cast<int>(i) - firstVisible_;
        bool shown = row >= 0 && row < visibleCount_;
        if (item->activeSelf() != shown) item->SetActive(shown);
        item->rect().anchoredPosition = {item->rect().anchoredPosition.x,
                                         listTop_ - rowHeight_ * (static_cast<float>(row) + 0.5f)};
    }
    int count = static_cast<int>(items_.size());
    if (Button* up = scrollUp_.get()) up->interactable = firstVisible_ > 0;
    if (Button* down = scrollDown_.get()) down->interactable = firstVisible_ + visibleCount_ < count;
    // The thumb exists only when the list scrolls, which takes at least 2 options, so n is not
    // zero below. With 10 options, 4 visible and 60-unit rows, the track is 240 and the thumb 96;
    // at first option 6 its top is 144 down, so its bottom meets the track's end.
    if (Node* thumb = scrollThumb_.get()) {
        float n = static_cast<float>(items_.size());
        float height = rowHeight_ * static_cast<float>(visibleCount_);
        float thumbH = height * static_cast<float>(visibleCount_) / n;
        thumb->rect().sizeDelta = {thumb->rect().sizeDelta.x, thumbH};
        float top = listTop_ - height * static_cast<float>(firstVisible_) / n;
        thumb->rect().anchoredPosition = {thumb->rect().anchoredPosition.x, top - thumbH * 0.5f};
    }
}

void Dropdown::Show() {
    // Closing first means a repeated Show rebuilds the list instead of leaving two.
    Hide();
    Canvas* canvas = Canvas::Of(node());
    if (!canvas || !node().activeInHierarchy()) return;
    Node& root = canvas->node();
    World& w = world();

    // The list sits above everything else of its canvas: a full-canvas blocker that closes it
    // when tapped, and the option rows below the dropdown (above it if there is more room).
    Node& list = w.CreateNode("Dropdown List", &root);
    // Anchors at opposite corners with no extra size stretch the list over the whole canvas. Its
    // image is fully transparent but keeps raycastTarget on, so it still catches taps.
    list.rect().anchorMin = {0, 0};
    list.rect().anchorMax = {1, 1};
    list.rect().sizeDelta = {0, 0};
    auto& blocker = list.AddComponent<Image>();
    blocker.color = {0, 0, 0, 0};
    auto& close = list.AddComponent<Button>();
    // The listeners hold a Ref rather than a bare this, so they can test whether the dropdown
    // still exists when they run.
    Ref<Dropdown> self(this);
    close.onClick.AddListener([self] {
        if (self) self->Hide();
    });

    // The dropdown's rectangle in the canvas's own units, from the canvas centre.
    Vec3 rootPos = root.WorldPosition();
    Vec3 rootScale = root.LossyScale();
    Vec3 pos = node().WorldPosition();
    Vec3 scale = node().LossyScale();
    // A zero scale leaves the value undivided, so a collapsed canvas gives no infinities in the
    // layout.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    Vec2 centre{div(pos.x - rootPos.x, rootScale.x), div(pos.y - rootPos.y, rootScale.y)};
    Vec2 size = node().Size();
    size = {size.x * std::abs(div(scale.x, rootScale.x)), size.y * std::abs(div(scale.y, rootScale.y))};

    // Rows keep their authored height (small rows are hard to hit): what does not fit scrolls.
    const int n = static_cast<int>(options.size());
    // Falls back from itemHeight to the dropdown's own height and then to 60, so the divisions by
    // rowH below have a positive divisor.
    float rowH = itemHeight > 0 ? itemHeight : size.y;
    if (rowH <= 0) rowH = 60;
    float wanted = rowH * static_cast<float>(n);
    // The cap never goes under one row, and a listHeight of zero or less means no cap.
    if (listHeight > 0) wanted = std::min(wanted, std::max(listHeight, rowH));
    float half = root.Size().y * 0.5f;
    float roomBelow = std::max(0.0f, centre.y - size.y * 0.5f + half);
    float roomAbove = std::max(0.0f, half - (centre.y + size.y * 0.5f));
    // Below wins if the list fits there or has at least as much room. On a canvas 1080 high, a
    // 60-high dropdown centred at -300 has 210 below and 810 above, so a list wanting 360 opens
    // upwards.
    bool below = wanted <= roomBelow || roomBelow >= roomAbove;
    float room = below ? roomBelow : roomAbove;
    // The small addition keeps an exact fit from losing a row to rounding.
    int fits = std::max(1, ClampToInt(std::floor(std::min(wanted, room) / rowH + 1e-4f)));
    // A list that does not fit gets a scroll row above and below its options, which a tap, the
    // keyboard focus or a switch can press, besides the drag.
    const bool scrolls = fits < n;
    // The two scroll rows come out of the rows that fit. Ten 60-unit options capped at 400 fit 6
    // rows: 4 options plus 2 scroll rows, 360 high.
    visibleCount_ = scrolls ? std::max(1, fits - 2) : n;
    rowHeight_ = rowH;
    const float arrows = scrolls ? 2.0f : 0.0f;
    float height = rowH * (static_cast<float>(visibleCount_) + arrows);
    // The panel's upper edge in both cases: the dropdown's bottom edge when opening below, or one
    // panel height over its top edge when opening above.
    float top = below ? centre.y - size.y * 0.5f : centre.y + size.y * 0.5f + height;

    Node& panel = w.CreateNode("Template", &list);
    panel.rect().sizeDelta = {size.x, height};
    panel.rect().anchoredPosition = {centre.x, top - height * 0.5f};
    auto& back = panel.AddComponent<Image>();
    back.color = {1, 1, 1, 1};
    // Measured from the panel's centre, since the rows are its children, and lowered by one row
    // when the upper scroll row takes that place.
    listTop_ = height * 0.5f - (scrolls ? rowH : 0.0f);
    auto& drag = panel.AddComponent<DropdownList>();
    drag.dropdown = self;
    drag.rowPixels = std::max(1.0f, rowH * std::abs(panel.LossyScale().y));

    items_.clear();
    const float barW = scrolls ? std::min(24.0f, size.x * 0.1f) : 0;
    for (int i = 0; i < n; ++i) {
        const std::string& option = options[static_cast<std::size_t>(i)];
        Node& item = w.CreateNode("Item " + std::to_string(i) + ": " + option, &panel);
        item.rect().sizeDelta = {size.x - barW, rowH};
        // Shifting by half the bar's width keeps the rows flush left and frees a strip on the
        // right for the bar. The y is a placeholder until PlaceRows runs.
        item.rect().anchoredPosition = {-barW * 0.5f, 0};
        auto& bg = item.AddComponent<Image>();
        bg.color = i == value ? Color{0.85f, 0.85f, 0.85f, 1} : Color{1, 1, 1, 1};
        auto& pick = item.AddComponent<Button>();
        pick.onClick.AddListener([self, i] {
            if (!self) return;
            // The list closes before the value changes, so onValueChanged listeners find the
            // dropdown collapsed.
            self->Hide();
            self->SetValue(i);
        });
        Node& label = w.CreateNode("Item Label", &item);
        label.rect().anchorMin = {0, 0};
        label.rect().anchorMax = {1, 1};
        label.rect().sizeDelta = {-20, 0};
        auto& text = label.AddComponent<Text>();
        text.text = option;
        text.fontSize = std::min(40.0f, rowH * 0.6f);
        text.alignment = TextAlignment::MiddleLeft;
        text.raycastTarget = false;
        if (Text* caption = captionText.get()) {
            text.color = caption->color;
            text.fontSize = std::min(caption->fontSize, rowH * 0.8f);
        }
        items_.push_back(Ref<Node>(item));
    }
    if (scrolls) {
        const float optionsH = rowH * static_cast<float>(visibleCount_);
        const float optionsY = listTop_ - optionsH * 0.5f;
        Node& track = w.CreateNode("Scrollbar", &panel);
        track.rect().sizeDelta = {barW, optionsH};
        track.rect().anchoredPosition = {size.x * 0.5f - barW * 0.5f, optionsY};
        auto& trackImage = track.AddComponent<Image>();
        trackImage.color = {0.9f, 0.9f, 0.9f, 1};
        Node& thumb = w.CreateNode("Handle", &panel);
        thumb.rect().sizeDelta = {barW * 0.6f, optionsH};
        thumb.rect().anchoredPosition = {size.x * 0.5f - barW * 0.5f, optionsY};
        auto& thumbImage = thumb.AddComponent<Image>();
        thumbImage.color = {0.45f, 0.45f, 0.45f, 1};
        thumbImage.raycastTarget = false;
        scrollThumb_ = Ref<Node>(thumb);
        // A page at a time, keeping one option of the last page in view.
        auto arrow = [&](const char* name, float y, int direction) -> Button& {
            Node& row = w.CreateNode(name, &panel);
            row.rect().sizeDelta = {size.x, rowH};
            row.rect().anchoredPosition = {0, y};
            auto& bg = row.AddComponent<Image>();
            bg.color = {0.93f, 0.95f, 1, 1};
            auto& press = row.AddComponent<Button>();
            press.onClick.AddListener([self, direction] {
                if (self) self->ScrollBy(direction * std::max(1, self->visibleOptionCount() - 1));
            });
            // A chevron pointing the way, drawn in the row's own units.
            Node& mark = w.CreateNode("Chevron", &row);
            auto& line = mark.AddComponent<LineRenderer>();
            line.useWorldSpace = false;
            // Direction -1 gives a positive tip, so the middle point lies above the two ends and
            // the chevron points up; +1 flips it.
            float tip = 0.18f * rowH * static_cast<float>(-direction);
            line.positions = {{-0.3f * rowH, -tip, 0}, {0, tip, 0}, {0.3f * rowH, -tip, 0}};
            line.startWidth = line.endWidth = 0.08f * rowH;
            Color ink = captionText ? captionText->color : Color{0.2f, 0.2f, 0.2f, 1};
            line.startColor = line.endColor = ink;
            return press;
        };
        scrollUp_ = &arrow("Scroll Up", height * 0.5f - rowH * 0.5f, -1);
        scrollDown_ = &arrow("Scroll Down", -height * 0.5f + rowH * 0.5f, 1);
    }
    // Must be set before ScrollTo, which returns early while list_ is empty. PlaceRows is called
    // separately because ScrollBy skips it when the selected option is already in view.
    list_ = Ref<Node>(list);
    firstVisible_ = 0;
    PlaceRows();
    ScrollTo(value);
}

}  // namespace talvo
