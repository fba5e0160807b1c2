#include "platform/ui/focus_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/node.h"
#include "platform/input/cancel_handler.h"
#include "platform/input/focusable.h"
#include "platform/input/move_handler.h"
#include "platform/input/submit_handler.h"
#include "platform/input/submit_release_handler.h"
#include "platform/ui/busy_sign.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"

namespace talvo {

namespace {

Focusable* FocusableOf(const Node& node) {
    for (auto& c : node.Components())
        if (auto* f = dynamic_cast<Focusable*>(c.get()); f && f->enabled() && !f->IsDestroyPending())
            return f;
    return nullptr;
}

Selectable* SelectableOf(const Node& node, ComponentKinds& kinds) {
    for (auto& c : node.Components())
        if ((kinds.Of(*c) & ComponentKinds::kSelectable) && c->enabled() && !c->IsDestroyPending())
            return static_cast<Selectable*>(c.get());
    return nullptr;
}

// Calls `call` on each enabled component of the node that implements H (a snapshot: a handler
// may change the node's components).
template <class H, class F>
void EachHandler(Node& node, F call) {
    std::vector<Ref<Component>> targets;
    for (auto& c : node.Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

// Rows top to bottom (a row holds the boxes whose centre lies within its first box's height),
// each left to right.
template <class E>
void SortReadingOrder(std::vector<E>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const E& a, const E& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.screen.y + a.screen.height > b.screen.y + b.screen.height;
    });
    std::size_t start = 0;
    while (start < entries.size()) {
        const Rect first = entries[start].screen;
        std::size_t end = start + 1;
        while (end < entries.size() && entries[end].order == entries[start].order) {
            float cy = entries[end].screen.Center().y;
            if (cy < first.y || cy > first.y + first.height) break;
            ++end;
        }
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const E& a, const E& b) { return a.screen.Center().x < b.screen.Center().x; });
        start = end;
    }
}

}  // namespace

void FocusSystem::Collect(std::vector<Entry>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    CanvasWalker::CollectRoots(world_, canvases, nullptr);
    ComponentKinds& kinds = world_.System<ComponentKinds>();
    for (Canvas* canvas : canvases)
        CanvasWalker::Walk(*canvas, [&](Node& node, const UiNodeFrame& frame) {
            if (frame.alpha <= 0.01f) return false;
            Focusable* f = FocusableOf(node);
            Selectable* s = f ? nullptr : SelectableOf(node, kinds);
            if (!(f || s) ||
                !Qualifies(node, frame.screen, frame.alpha, frame.interactable, frame.raycastBlocked))
                return true;
            Rect place = frame.screen;
            int order = f ? f->focusOrder : s->focusOrder;
            // A carried node follows the focus over the targets: it keeps the place where it was
            // picked up (for the arrows) and comes after every target (for Tab), so the targets
            // read in plain reading order and putting it back is the last choice.
            if (&node == carried_.get()) {
                place.x = pickedAt_.x - place.width / 2;
                place.y = pickedAt_.y - place.height / 2;
                order = std::numeric_limits<int>::max();
            }
            out.push_back({&node, place, order});
            return true;
        });
    SortReadingOrder(out);
}

std::vector<Node*> FocusSystem::Candidates() {
    Collect(entries_);
    std::vector<Node*> nodes;
    nodes.reserve(entries_.size());
    for (const Entry& e : entries_) nodes.push_back(e.node);
    return nodes;
}

bool FocusSystem::IsCandidate(Node& node) {
    if (!node.activeInHierarchy() || !Canvas::Of(node)) return false;
    return Qualifies(node, Canvas::ScreenRectOf(node), CanvasGroup::AlphaOf(node),
                     CanvasGroup::InteractableAt(node), !CanvasGroup::BlocksRaycastsAt(node));
}

bool FocusSystem::Qualifies(Node& node, Rect screen, float alpha, bool interactable, bool raycastBlocked) {
    if (alpha <= 0.01f || raycastBlocked) return false;
    Focusable* f = FocusableOf(node);
    Node* carried = carried_.get();
    if (carried) {
        if (&node == carried) return true;  // putting it back is always a choice
        if (!f || f->role != FocusRole::DropTarget) return false;
    } else if (f) {
        if (f->role == FocusRole::DropTarget) return false;
    } else {
        Selectable* s = SelectableOf(node, world_.System<ComponentKinds>());
        // A busy control stays one: a press on it shows its wait ring, as a tap does.
        if (!s || ((!s->interactable || !interactable) && !BusySign::BusyOn(node))) return false;
    }
    Vec2 at = screen.Center();
    Vec2 window = world_.screenSize();
    if (at.x < 0 || at.y < 0 || at.x > window.x || at.y > window.y) return false;
    return Reachable(node, at);
}

bool FocusSystem::Reachable(Node& node, Vec2 at) {
    Node* carried = carried_.get();
    for (Node* hit : world_.System<EventSystem>().HitTestAll(at)) {
        if (carried && carried->IsAncestorOf(hit)) continue;  // the carried node hangs under the pointer
        return node.IsAncestorOf(hit) || hit->IsAncestorOf(&node);
    }
    return true;
}

Vec2 FocusSystem::CentreOf(Node& node) const {
    return Canvas::ScreenPointOf(node);
}

void FocusSystem::Focus(Node* node) {
    focused_ = node;
    freeFocus_ = node && !BusySign::BusyOn(*node) ? node : nullptr;
    lastStep_ = world_.clock().time();
    if (node && node != carried_.get())
        if (carried_.get()) world_.System<EventSystem>().PointerMove(CentreOf(*node), kKeyboardPointer);
}

void FocusSystem::SetFocus(Node* node) {
    ringVisible_ = true;
    placedByLayer_ = false;
    busyWait_.Reset();
    Focus(node);
}

void FocusSystem::SetScanMode(ScanMode mode) {
    scan_ = mode;
    lastStep_ = world_.clock().time();
}

void FocusSystem::PointerPressed() {
    ringVisible_ = false;
    freeFocus_.Reset();
    busyWait_.Reset();
}

void FocusSystem::Step(int by) {
    std::vector<Node*> list = Candidates();
    if (list.empty()) {
        Focus(nullptr);
        return;
    }
    auto it = std::find(list.begin(), list.end(), focused_.get());
    auto n = static_cast<int>(list.size());
    int at = it == list.end() ? (by > 0 ? -1 : 0) : static_cast<int>(it - list.begin());
    Focus(list[static_cast<std::size_t>(((at + by) % n + n) % n)]);
}

void FocusSystem::Move(MoveDirection direction) {
    Collect(entries_);
    auto self = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.node == focused_.get(); });
    if (self == entries_.end()) {
        Focus(entries_.empty() ? nullptr : entries_.front().node);
        return;
    }
    const Rect from = self->screen;
    const Vec2 c = from.Center();
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    float sign = direction == MoveDirection::Right || direction == MoveDirection::Up ? 1.0f : -1.0f;
    Node* best = nullptr;
    float bestScore = 0;
    for (const Entry& e : entries_) {
        if (e.node == self->node) continue;
        Vec2 d = e.screen.Center() - c;
        float along = (horizontal ? d.x : d.y) * sign;
        float across = std::abs(horizontal ? d.y : d.x);
        if (along <= 1) continue;
        // Boxes that share the row (or column) win over nearer ones off it.
        bool overlaps = horizontal
                            ? e.screen.y < from.y + from.height && from.y < e.screen.y + e.screen.height
                            : e.screen.x < from.x + from.width && from.x < e.screen.x + e.screen.width;
        float score = along + across * (overlaps ? 0.5f : 3.0f);
        if (!best || score < bestScore) {
            best = e.node;
            bestScore = score;
        }
    }
    if (best) {
        Focus(best);
        return;
    }
    // Nothing that way: go on in reading order, so every candidate stays reachable.
    Step(direction == MoveDirection::Right || direction == MoveDirection::Down ? 1 : -1);
}

void FocusSystem::Submit() {
    Node* node = focused_.get();
    if (!node) return;
    if (Node* carried = carried_.get()) {
        if (node == carried)
            CancelCarry();
        else
            Drop(*node);
        return;
    }
    if (BusySign* sign = BusySign::BusyOn(*node)) {
        sign->ShowIfBusy();
        return;
    }
    Focusable* f = FocusableOf(*node);
    if (f && f->role == FocusRole::DragSource) {
        Pick(*node);
        return;
    }
    if (auto* field = node->GetComponent<InputField>(); field && field->IsInteractable()) {
        if (scan_ == ScanMode::Scanning && field->contentType == InputContentType::Digits)
            field->StepNumber();  // a switch has no keys to type with
        else
            world_.System<EventSystem>().SetFocus(field);
        return;
    }
    if (auto* dropdown = node->GetComponent<Dropdown>(); dropdown && dropdown->IsInteractable()) {
        // Its rows are buttons above a full-window blocker: the focus goes into the list.
        dropdown->IsExpanded() ? dropdown->Hide() : dropdown->Show();
        return;
    }
    Ref<Node> alive(node);
    EachHandler<SubmitHandler>(*node, [](SubmitHandler& h) { h.OnSubmit(); });
    if (f && alive.get() && f->role == FocusRole::Press) f->onSubmit.Invoke(f);
}

bool FocusSystem::Pick(Node& source) {
    if (carried_.get() || !IsCandidate(source)) return false;
    EventSystem& events = world_.System<EventSystem>();
    // Its own group from the source on, then that group's start, then the other groups.
    Collect(entries_);
    auto self =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.node == &source; });
    int group = self != entries_.end() ? self->order : 0;
    auto mine = std::stable_partition(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.order == group; });
    self = std::find_if(entries_.begin(), mine, [&](const Entry& e) { return e.node == &source; });
    std::rotate(entries_.begin(), self, mine);
    ForgetDrop();
    for (const Entry& e : entries_) afterDrop_.emplace_back(e.node);
    pickedAt_ = CentreOf(source);
    carried_ = &source;
    carrying_ = true;
    focused_ = &source;
    events.PointerDown(pickedAt_, kKeyboardPointer);
    // Past the drag threshold at once, so the drag begins as the node is picked up.
    events.PointerMove(pickedAt_ + Vec2{0, events.dragThreshold + 1}, kKeyboardPointer);
    return true;
}

bool FocusSystem::Drop(Node& target) {
    if (!carrying_) return false;
    EventSystem& events = world_.System<EventSystem>();
    Vec2 at = CentreOf(target);
    events.PointerMove(at, kKeyboardPointer);
    events.PointerUp(at, kKeyboardPointer);
    carried_.Reset();
    carrying_ = false;
    // The target stops being a candidate; the focus then goes on to what the drop left to do.
    dropTarget_ = &target;
    Focus(&target);
    return true;
}

void FocusSystem::CancelCarry() {
    if (!carrying_) return;
    EventSystem& events = world_.System<EventSystem>();
    events.PointerMove(pickedAt_, kKeyboardPointer);
    events.PointerUp(pickedAt_, kKeyboardPointer);
    Node* source = carried_.get();
    carried_.Reset();
    carrying_ = false;
    ForgetDrop();
    if (source) Focus(source);
}

void FocusSystem::KeyDown(Key key, KeyModifiers modifiers) {
    if (scan_ == ScanMode::Scanning) {
        // One switch: whatever it sends presses what the scan has reached.
        if (focused_.get())
            Press(key);
        else
            Step(1);
        return;
    }
    EventSystem& events = world_.System<EventSystem>();
    if (InputField* field = events.focusedField(); field && field->IsInteractable()) {
        // Typing keeps Space and the left and right arrows; Enter and Escape end the editing.
        if (key == Key::Space || key == Key::Left || key == Key::Right || key == Key::Other) return;
        events.SetFocus(nullptr);
        if (key == Key::Enter || key == Key::Escape) return;
    }
    if (key == Key::Escape) {
        if (carrying_) {
            CancelCarry();
            return;
        }
        CancelHandler* last = nullptr;
        Component* lastComponent = nullptr;
        world_.ForEachLiveNode([&](Node& n) {
            if (!n.activeInHierarchy()) return false;
            for (auto& c : n.Components())
                if (auto* h = dynamic_cast<CancelHandler*>(c.get());
                    h && c->enabled() && !c->IsDestroyPending()) {
                    last = h;
                    lastComponent = c.get();
                }
            return false;
        });
        if (!last) return;
        ReleaseHeld();
        keyHeld_ = true;
        heldKey_ = key;
        heldCancel_ = lastComponent;
        last->OnCancel();
        return;
    }
    if (key == Key::Other) return;
    placedByLayer_ = false;  // the learner takes the focus from here
    if (!carrying_) ForgetDrop();
    Node* node = focused_.get();
    bool wasShowing = ringVisible_;
    ringVisible_ = true;
    if (!node || !IsCandidate(*node)) {
        // The first key shows where the focus is before it does anything.
        Step(1);
        return;
    }
    if (!wasShowing && (key == Key::Enter || key == Key::Space)) return;
    if (key != Key::Enter && key != Key::Space) busyWait_.Reset();  // the learner moves on
    switch (key) {
        case Key::Tab:
            Step(modifiers == KeyModifiers::Shift ? -1 : 1);
            break;
        case Key::Enter:
        case Key::Space:
            Press(key);
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            MoveDirection d = key == Key::Left    ? MoveDirection::Left
                              : key == Key::Right ? MoveDirection::Right
                              : key == Key::Up    ? MoveDirection::Up
                                                  : MoveDirection::Down;
            bool used = false;
            if (!carrying_)
                EachHandler<MoveHandler>(*node, [&](MoveHandler& h) { used = h.OnMove(d) || used; });
            if (!used) Move(d);
            break;
        }
        default:
            break;
    }
}

void FocusSystem::Press(Key key) {
    ReleaseHeld();
    placedByLayer_ = false;
    if (!carrying_) ForgetDrop();
    Ref<Node> node(focused_.get());
    // Pressing something else than a busy control is the learner's own next step.
    if (!node.get() || !BusySign::BusyOn(*node.get())) busyWait_.Reset();
    Submit();
    if (!node.get()) return;
    keyHeld_ = true;
    heldKey_ = key;
    heldNode_ = node.get();
}

void FocusSystem::KeyUp(Key key) {
    if (keyHeld_ && key == heldKey_) ReleaseHeld();
}

void FocusSystem::ReleaseHeld() {
    if (!keyHeld_) return;
    keyHeld_ = false;
    Ref<Node> node = heldNode_;
    Ref<Component> cancel = heldCancel_;
    heldNode_.Reset();
    heldCancel_.Reset();
    if (Node* n = node.get())
        EachHandler<SubmitReleaseHandler>(*n, [](SubmitReleaseHandler& h) { h.OnSubmitRelease(); });
    if (Component* c = cancel.get(); c && c->IsActiveAndEnabled())
        if (auto* h = dynamic_cast<CancelHandler*>(c)) h->OnCancelRelease();
    // The scan goes on from where the switch let go, a full interval later.
    lastStep_ = world_.clock().time();
}

void FocusSystem::ForgetDrop() {
    afterDrop_.clear();
    dropTarget_.Reset();
}

void FocusSystem::Replace(Node* lost) {
    placedByLayer_ = false;
    busyWait_.Reset();
    freeFocus_.Reset();
    // The target of a drop, or an item the drop took away (its activity judges it a frame or
    // so later): on to what is left to do. The list stays until the learner moves on, as the
    // focus may pass over the source before the activity takes it away.
    bool fromDrop =
        !carrying_ && lost &&
        (lost == dropTarget_.get() || std::any_of(afterDrop_.begin(), afterDrop_.end(),
                                                  [&](const Ref<Node>& r) { return r.get() == lost; }));
    if (fromDrop)
        for (Ref<Node>& ref : afterDrop_)
            if (Node* n = ref.get(); n && IsCandidate(*n)) {
                Focus(n);
                return;
            }
    // Covered by a panel: come back to it once the panel goes.
    if (lost && lost->activeInHierarchy()) covered_ = lost;
    Node* back = covered_.get();
    if (back && back != lost && IsCandidate(*back)) {
        covered_.Reset();
        Focus(back);
        return;
    }
    FocusFirst();
}

void FocusSystem::FocusFirst() {
    Collect(entries_);
    Focus(entries_.empty() ? nullptr : entries_.front().node);
    // Parked past the first group: nothing of the screen's own could take it yet.
    placedOrder_ = entries_.empty() ? 0 : entries_.front().order;
    placedByLayer_ = placedOrder_ > 0;
}

bool FocusSystem::FollowBusy(Node& node) {
    // A control that turns busy under the focus (the answer just pressed, and the others with
    // it) keeps the focus, so a press shows its ring; once the wait is over the focus goes on to
    // the first thing to do, as if the items had been away meanwhile.
    if (BusySign::BusyOn(node)) {
        if (freeFocus_.get() == &node && !busyWait_.get()) busyWait_ = &node;
        freeFocus_.Reset();
    } else {
        freeFocus_ = &node;
    }
    Node* waited = busyWait_.get();
    if (!waited) return false;
    if (BusySign::BusyOn(*waited)) return false;
    busyWait_.Reset();
    FocusFirst();
    return true;
}

double FocusSystem::WakeTime() const {
    // While the switch is held the focus stays; its release wakes the world by itself.
    if (scan_ != ScanMode::Scanning || keyHeld_) return Component::kNever;
    return lastStep_ + scanInterval - 1e-9;
}

void FocusSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Destroy) return;
    if (carrying_ && !carried_.get()) {
        // The carried node went (dropped by its activity, or the scene changed): let go.
        world_.System<EventSystem>().PointerUp(pickedAt_, kKeyboardPointer);
        carrying_ = false;
        ForgetDrop();
    }
    if (!ringVisible()) return;
    Node* node = focused_.get();
    if (!node || !IsCandidate(*node)) {
        Replace(node);
        return;
    }
    if (!carrying_ && FollowBusy(*node)) return;
    if (placedByLayer_ && !carrying_) {
        // The layer parked the focus in a later group while the screen's own items were busy
        // (an answer's feedback, the next question coming): back to them once they are there.
        // (The scan may have stepped on meanwhile: the group it was parked in counts.)
        Collect(entries_);
        if (!entries_.empty() && entries_.front().order < placedOrder_) {
            Focus(entries_.front().node);
            placedOrder_ = entries_.front().order;
            placedByLayer_ = placedOrder_ > 0;
        }
    }
    if (scan_ == ScanMode::Scanning && !keyHeld_ && world_.clock().time() - lastStep_ >= scanInterval - 1e-9)
        Step(1);
}

}  // namespace talvo
