#include "platform/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnLayout() {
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
    value = last < 0 ? 0 : std::clamp(index, 0, last);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = value;
    SetValueWithoutNotify(index);
    if (value != before) onValueChanged.Invoke(this, BindingArg{value});
}

void Dropdown::RefreshShownValue() {
    shownValue_ = value;
    shownCount_ = options.size();
    Text* caption = captionText.get();
    if (!caption) return;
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
    if (Node* list = list_.get()) world().Destroy(list);
    list_.Reset();
    items_.clear();
}

void Dropdown::Show() {
    Hide();
    Canvas* canvas = Canvas::Of(node());
    if (!canvas || !node().activeInHierarchy()) return;
    Node& root = canvas->node();
    World& w = world();

    // The list sits above everything else of its canvas: a full-canvas blocker that closes it
    // when tapped, and the option rows below the dropdown (above it if there is no room).
    Node& list = w.CreateNode("Dropdown List", &root);
    list.rect().anchorMin = {0, 0};
    list.rect().anchorMax = {1, 1};
    list.rect().sizeDelta = {0, 0};
    auto& blocker = list.AddComponent<Image>();
    blocker.color = {0, 0, 0, 0};
    auto& close = list.AddComponent<Button>();
    Ref<Dropdown> self(this);
    close.onClick.AddListener([self] {
        if (self) self->Hide();
    });

    // The dropdown's rectangle in the canvas's own units, from the canvas centre.
    Vec3 rootPos = root.WorldPosition();
    Vec3 rootScale = root.LossyScale();
    Vec3 pos = node().WorldPosition();
    Vec3 scale = node().LossyScale();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    Vec2 centre{div(pos.x - rootPos.x, rootScale.x), div(pos.y - rootPos.y, rootScale.y)};
    Vec2 size = node().Size();
    size = {size.x * std::abs(div(scale.x, rootScale.x)), size.y * std::abs(div(scale.y, rootScale.y))};

    const std::size_t n = options.size();
    float rowH = itemHeight > 0 ? itemHeight : size.y;
    float maxH = listHeight > 0 ? listHeight : rowH * static_cast<float>(n);
    if (n > 0 && rowH * static_cast<float>(n) > maxH) rowH = maxH / static_cast<float>(n);
    float height = rowH * static_cast<float>(n);
    float canvasBottom = -root.Size().y * 0.5f;
    float top = centre.y - size.y * 0.5f;
    if (top - height < canvasBottom) top = centre.y + size.y * 0.5f + height;

    Node& panel = w.CreateNode("Template", &list);
    panel.rect().sizeDelta = {size.x, height};
    panel.rect().anchoredPosition = {centre.x, top - height * 0.5f};
    auto& back = panel.AddComponent<Image>();
    back.color = {1, 1, 1, 1};

    items_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Node& item = w.CreateNode("Item " + std::to_string(i) + ": " + options[i], &panel);
        item.rect().sizeDelta = {size.x, rowH};
        item.rect().anchoredPosition = {0, height * 0.5f - rowH * (static_cast<float>(i) + 0.5f)};
        auto& bg = item.AddComponent<Image>();
        bg.color = static_cast<int>(i) == value ? Color{0.85f, 0.85f, 0.85f, 1} : Color{1, 1, 1, 1};
        auto& pick = item.AddComponent<Button>();
        int index = static_cast<int>(i);
        pick.onClick.AddListener([self, index] {
            if (!self) return;
            self->Hide();
            self->SetValue(index);
        });
        Node& label = w.CreateNode("Item Label", &item);
        label.rect().anchorMin = {0, 0};
        label.rect().anchorMax = {1, 1};
        label.rect().sizeDelta = {-20, 0};
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.fontSize = std::min(40.0f, rowH * 0.6f);
        text.alignment = TextAlignment::MiddleLeft;
        text.raycastTarget = false;
        if (Text* caption = captionText.get()) {
            text.color = caption->color;
            text.fontSize = std::min(caption->fontSize, rowH * 0.8f);
        }
        items_.push_back(Ref<Node>(item));
    }
    list_ = Ref<Node>(list);
}

}  // namespace talvo
