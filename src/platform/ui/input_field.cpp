/*
 * Edits a line of UTF-8 text at its end. Typed characters pass Accepts and the length limit, then
 * go through SetText, as do deletion and number stepping; SetText cuts, stores, shows and
 * announces the value, but does not apply Accepts. Focus and Unfocus keep the local flag in step
 * with the event system's focused field. RefreshLabels shows the longest tail of the text that
 * fits its label, with the caret while focused.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"

namespace talvo {

namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Hops from lead byte to lead byte, so a sequence cut short at the end still counts as one.
std::size_t CodePoints(const std::string& s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++count;
    return count;
}

// The first `limit` code points of `s`.
std::string CutTo(const std::string& s, std::size_t limit) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < limit; ++count)
        i += SequenceLength(static_cast<unsigned char>(s[i]));
    // A truncated last sequence can carry i past the end, hence the clamp.
    return s.substr(0, std::min(i, s.size()));
}

// Packs the code point into one to four bytes, six bits per continuation byte: U+00E9 becomes 0xC3
// 0xA9.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

// Judges the first byte only. Under Standard the cast to unsigned matters: where char is signed,
// the lead byte of a multi-byte character would be negative and fail the comparison with 0x20.
bool InputField::Accepts(const std::string& character) const {
    if (character.empty()) return false;
    char c = character[0];
    bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case InputContentType::Standard:
            // Control characters (a stray tab or line break from a paste) never belong in one line.
            return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
        case InputContentType::Digits:
            return digit;
        case InputContentType::PhoneNumber:
            return digit || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')';
    }
    return false;
}

void InputField::StepNumber() {
    if (contentType != InputContentType::Digits) return;
    long long n = -1;
    // Fewer than 18 characters keeps the number within long long. Empty or longer text leaves n at
    // -1, so the next value is 0.
    if (!text.empty() && text.size() < 18) n = std::stoll(text);
    std::string next = std::to_string(n + 1);
    // Wraps instead of letting SetText cut the digits: with a limit of 2, 99 is followed by 0, not
    // by 10.
    if (characterLimit > 0 && next.size() > static_cast<std::size_t>(characterLimit)) next = "0";
    SetText(next);
}

void InputField::Start() {
    RefreshLabels();
}

void InputField::OnLayout() {
    // Losing interactability ends the edit like any other loss of focus, so onEndEdit fires here
    // too.
    if (focused_ && !IsInteractable()) Unfocus();
    RefreshLabels();
}

void InputField::OnDisable() {
    if (focused_) Unfocus();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Focus();
}

void InputField::Focus() {
    if (focused_) return;
    // Set before the event system is told, so a nested Focus call returns at the guard above.
    focused_ = true;
    world().System<EventSystem>().SetFocus(this);
    RefreshLabels();
}

void InputField::Unfocus() {
    if (!focused_) return;
    focused_ = false;
    EventSystem& events = world().System<EventSystem>();
    // Clears the event system's focus only while it is still this field, so focus already passed
    // to another field is left alone.
    if (events.focusedField() == this) events.SetFocus(nullptr);
    RefreshLabels();
    onEndEdit.Invoke(this, BindingArg{text});
}

void InputField::SetText(std::string value) {
    // The cut comes before the comparison, so a value that differs only beyond the limit changes
    // nothing and raises no event.
    if (characterLimit > 0 && CodePoints(value) > static_cast<std::size_t>(characterLimit))
        value = CutTo(value, static_cast<std::size_t>(characterLimit));
    if (value == text) return;
    text = std::move(value);
    RefreshLabels();
    // Raised last, when text and labels already hold the new value.
    onValueChanged.Invoke(this, BindingArg{text});
}

void InputField::AppendCharacter(char32_t character) {
    AppendCharacter(Encode(character));
}

void InputField::AppendCharacter(const std::string& character) {
    if (!Accepts(character)) return;
    if (characterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(characterLimit)) return;
    // Takes just the first code point of the input; the min covers a sequence shorter than its
    // lead byte promises.
    std::size_t n = std::min(character.size(), SequenceLength(static_cast<unsigned char>(character[0])));
    SetText(text + character.substr(0, n));
}

void InputField::DeleteLastCharacter() {
    if (text.empty()) return;
    // Backs up over continuation bytes (binary 10xxxxxx) to the lead byte, so a two-byte character
    // goes whole.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    SetText(text.substr(0, i));
}

// Finds the longest tail of the string that fits the label and returns a reference to the stored
// result, which a later call may overwrite.
const std::string& InputField::VisibleEnd(const Text& label, const std::string& full) {
    // Measured in screen pixels as the renderer draws it: whole pixel sizes, whole pixel wrap
    // widths (the label's smallest size with best fit, which it then fits at or above).
    Vec2 units = label.node().Size();
    Rect screen = Canvas::ScreenRectOf(label.node());
    // Pixels per layout unit: a label 40 units high covering 60 pixels gives 1.5. Without a usable
    // height it falls back to 1.
    float scale = units.y > 0 && screen.height > 0 ? screen.height / units.y : 1;
    Vec2 box{std::floor(units.x * scale), units.y * scale};
    float size = label.bestFit ? std::ceil(std::min(label.minFontSize, label.fontSize) * scale)
                               : std::round(label.fontSize * scale);
    size = std::max(size, 1.0f);
    // Measuring is the costly part, so an unchanged string, box and size reuse the last answer.
    if (full == fullShown_ && box == shownBox_ && size == shownSize_) return visible_;
    fullShown_ = full;
    shownBox_ = box;
    shownSize_ = size;
    const TextMetrics& metrics = world().System<TextMetrics>();
    auto fits = [&](std::size_t from) {
        Vec2 need = metrics.Measure(full.substr(from), size, label.wrap ? box.x : 0, label.bold);
        return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
    };
    // The code point starts, so the cut never splits a character; the caret always stays.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < full.size(); i += SequenceLength(static_cast<unsigned char>(full[i])))
        starts.push_back(i);
    // The binary search relies on a shorter tail fitting wherever a longer one does. With five
    // starts and the first fit at index 3, it tries 2 (too long), then 3 (fits), and stops there.
    // The last start is the fallback and is never measured.
    std::size_t lo = 0, hi = starts.empty() ? 0 : starts.size() - 1;
    if (starts.empty() || fits(0)) {
        visible_ = full;
        return visible_;
    }
    // The first start from which the rest fits (the last character alone is kept regardless).
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (fits(starts[mid]))
            hi = mid;
        else
            lo = mid + 1;
    }
    visible_ = full.substr(starts[lo]);
    return visible_;
}

void InputField::RefreshLabels() {
    if (Text* shown = textComponent.get()) {
        std::string want = focused_ ? text + kCaret : text;
        // Only the end can show: a hostile length costs no more to measure than a screenful.
        if (want.size() > Text::kMaxDrawnBytes) {
            // The byte cut may land inside a character, so it moves forward to the next lead byte.
            std::size_t from = want.size() - Text::kMaxDrawnBytes;
            while (from < want.size() && (static_cast<unsigned char>(want[from]) & 0xC0) == 0x80) ++from;
            want.erase(0, from);
        }
        const std::string& visible = VisibleEnd(*shown, want);
        if (shown->text != visible) shown->text = visible;
    }
    if (Text* hint = placeholder.get()) {
        bool show = text.empty() && !focused_;
        if (hint->enabled() != show) hint->SetEnabled(show);
    }
}

}  // namespace talvo
