/*
 * Collects raw input in a queue and, in the input phase, turns it into handler calls on nodes.
 * Feeding methods such as PointerDown and TextInput append to queue_; OnPhase takes the batch and
 * Dispatch sends pointer events to the press logic, text to the focused input field and keys to
 * FocusSystem. A press runs from HandleDown to EndPress: HandleDown picks its targets once,
 * HandleMove and HandleUp reuse them, and a release or a cancel ends in EndPress. The targets are
 * held as weak references in data_ and clickTarget_, so a node destroyed during the press simply
 * gets no more calls.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace talvo {

namespace {

// The first node from `start` upwards with an enabled component of handler type H.
template <class H>
Node* FindHandler(Node* start) {
    // The nearest node wins. A disabled handler is passed over, so an ancestor can take the event
    // instead.
    for (Node* n = start; n; n = n->parent())
        for (auto& c : n->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return n;
    return nullptr;
}

// Each component is checked again right before its call, so one that an earlier handler freed or
// disabled is skipped, and one added meanwhile is not called. A null node is a no-op, which lets
// callers pass a lookup result straight in.
template <class H, class F>
void Execute(Node* node, F call) {
    if (!node) return;
    // A handler may free or add components: work on a snapshot of weak references.
    std::vector<Ref<Component>> targets;
    for (auto& c : node->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

// A drag target is any node that takes drags or their beginning.
Node* FindDragHandler(Node* start) {
    // Either interface is enough. A node with just a BeginDragHandler still becomes the target;
    // Execute then finds nothing to call for OnDrag.
    for (Node* n = start; n; n = n->parent())
        for (auto& c : n->Components())
            if ((dynamic_cast<DragHandler*>(c.get()) || dynamic_cast<BeginDragHandler*>(c.get())) &&
                c->IsActiveAndEnabled())
                return n;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    // The scene's nodes are gone by now; survivors still hear that their press ended, and the
    // old scene's release cannot reach the new one.
    sceneCallback_ = world_.scenes().AddLoadedCallback([this](Scene&, LoadSceneMode) { HandleCancel(); });
}

EventSystem::~EventSystem() {
    // The callback captures this, so it must not outlive the object.
    world_.scenes().RemoveLoadedCallback(sceneCallback_);
}

void EventSystem::PointerDown(Vec2 screen, int id) {
    queue_.push_back({RawKind::Down, screen, id, {}});
}

void EventSystem::PointerMove(Vec2 screen, int id) {
    queue_.push_back({RawKind::Move, screen, id, {}});
}

void EventSystem::PointerUp(Vec2 screen, int id) {
    queue_.push_back({RawKind::Up, screen, id, {}});
}

void EventSystem::PointerCancel() {
    queue_.push_back({RawKind::Cancel, {}, 0, {}});
}

void EventSystem::TextInput(std::string text) {
    queue_.push_back({RawKind::Text, {}, 0, std::move(text)});
}

void EventSystem::Backspace() {
    queue_.push_back({RawKind::Backspace, {}, 0, {}});
}

void EventSystem::KeyDown(Key key, KeyModifiers modifiers) {
    RawEvent e{RawKind::Key, {}, 0, {}};
    e.key = key;
    e.modifiers = modifiers;
    queue_.push_back(e);
}

void EventSystem::KeyUp(Key key) {
    RawEvent e{RawKind::KeyUp, {}, 0, {}};
    e.key = key;
    queue_.push_back(e);
}

double EventSystem::WakeTime() const {
    return queue_.empty() ? Component::kNever : world_.clock().time();
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input || queue_.empty()) return;
    // Handlers may queue more input while the batch runs: FocusSystem::Pick, reached from a key,
    // calls PointerDown and PointerMove. Those events land in the emptied queue_ and wait for the
    // next input phase; appending to the vector being looped over would invalidate its iterators.
    working_.swap(queue_);
    for (const RawEvent& e : working_) Dispatch(e);
    working_.clear();
}

void EventSystem::Dispatch(const RawEvent& e) {
    switch (e.kind) {
        case RawKind::Down:
            HandleDown(e.position, e.id);
            break;
        case RawKind::Move:
            HandleMove(e.position, e.id);
            break;
        case RawKind::Up:
            HandleUp(e.position, e.id);
            break;
        case RawKind::Cancel:
            HandleCancel();
            break;
        case RawKind::Text: {
            // One change per character: split the UTF-8 text at code point starts.
            const std::string& s = e.text;
            std::size_t i = 0;
            while (i < s.size()) {
                // Bytes of the form 10xxxxxx continue a character. For the bytes C3 A9, j starts
                // at 1, passes A9 and stops at 2, so both go out together. Starting at i + 1 makes
                // the loop advance even on a stray continuation byte.
                std::size_t j = i + 1;
                while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
                // The focus is read anew for each character. If it is lost or the field stops
                // being interactable midway, the rest of the text is dropped.
                InputField* field = focused_.get();
                if (!field || !field->IsInteractable()) break;
                field->AppendCharacter(s.substr(i, j - i));
                i = j;
            }
            break;
        }
        case RawKind::Backspace:
            if (InputField* field = focused_.get(); field && field->IsInteractable())
                field->DeleteLastCharacter();
            break;
        case RawKind::Key:
            world_.System<FocusSystem>().KeyDown(e.key, e.modifiers);
            break;
        case RawKind::KeyUp:
            world_.System<FocusSystem>().KeyUp(e.key);
            break;
    }
}

bool EventSystem::OnScreen(Vec2 position) const {
    Vec2 size = world_.screenSize();
    return position.x >= 0 && position.y >= 0 && position.x <= size.x && position.y <= size.y;
}

std::vector<Node*> EventSystem::HitTestAll(Vec2 screen) {
    std::vector<Node*> hits;
    if (!OnScreen(screen)) return hits;
    std::vector<Canvas*> canvases;
    CanvasWalker::CollectRoots(world_, canvases, nullptr);
    std::vector<Node*> inCanvas;
    ComponentKinds& kinds = world_.System<ComponentKinds>();
    // Canvases and the nodes within each are gathered in drawing order, so both are read
    // backwards: canvas A with a1, a2 below canvas B with b1, b2 gives b2, b1, a2, a1.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        inCanvas.clear();
        CanvasWalker::Walk(**it, [&](Node& node, const UiNodeFrame& frame) {
            if (frame.raycastBlocked) return false;
            if (!frame.screen.Contains(screen)) {
                // Children may reach outside their parent, so keep looking below.
                return true;
            }
            for (auto& c : node.Components()) {
                if (!(kinds.Of(*c) & ComponentKinds::kGraphic)) continue;
                auto* g = static_cast<Graphic*>(c.get());
                if (g->raycastTarget && g->enabled() && !g->IsDestroyPending()) {
                    inCanvas.push_back(&node);
                    // One matching graphic is enough; going on would list a node with two of them
                    // twice.
                    break;
                }
            }
            return true;
        });
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

Node* EventSystem::HitTest(Vec2 screen) {
    std::vector<Node*> hits = HitTestAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

InputField* EventSystem::focusedField() const {
    return focused_.get();
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Set before the calls below, so code they run already sees the new field, and a nested
    // SetFocus with that same field returns at once.
    focused_ = field;
    if (old) old->Unfocus();
    if (field) field->Focus();
}

void EventSystem::HandleDown(Vec2 position, int id) {
    if (down_) return;  // one pointer at a time
    // A real press hides the focus ring. The keyboard pointer's press comes from picking up a node
    // to carry, where the ring has to stay.
    if (id != FocusSystem::kKeyboardPointer) world_.System<FocusSystem>().PointerPressed();
    down_ = true;
    activeId_ = id;
    // EndPress does not clear the cancelled flag, so fresh data keeps one cancelled press from
    // marking the next.
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.pointerId = id;
    Node* top = HitTest(position);
    data_.pointerCurrentRaycast = top;
    data_.pointerPressRaycast = top;

    // Pressing anywhere but on the focused field ends its editing.
    if (InputField* field = focused_.get(); field && !(top && field->node().IsAncestorOf(top)))
        field->Unfocus();

    // The two searches are separate and may stop at different nodes. With a pointer-down handler
    // inside a clickable parent, the inner node gets pointer down and up while the parent gets the
    // click. Without any pointer-down handler, the click node stands in as the pressed node and
    // gets the pointer up.
    Node* press = FindHandler<PointerDownHandler>(top);
    Node* click = FindHandler<PointerClickHandler>(top);
    clickTarget_ = click;
    data_.pointerPress = press ? press : click;
    data_.pointerDrag = FindDragHandler(top);
    Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::HandleMove(Vec2 position, int id) {
    if (!down_ || id != activeId_) return;
    if (!OnScreen(position)) {
        HandleCancel();  // the pointer left the window
        return;
    }
    // Needs the old position, so it comes before the update. The delta covers this one event, not
    // the way since the press.
    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerCurrentRaycast = HitTest(position);
    Node* drag = data_.pointerDrag.get();
    if (!drag) return;  // nothing to drag, or the dragged node is gone
    // Measured from the press position, so small moves add up: with a threshold of 10, steps of 4
    // pixels one way start the drag on the third, at 12. That same event then also sends the first
    // OnDrag, with a delta of 4.
    if (!data_.dragging && (position - data_.pressPosition).Length() >= dragThreshold) {
        data_.dragging = true;
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // Dragging something other than what was pressed releases the press: no click then.
        if (Node* press = data_.pointerPress.get(); press && press != drag) {
            // Both references are cleared after this call, or HandleUp would send a second pointer
            // up and a click. When the pressed node is itself the dragged one they stay, so
            // releasing over it can still click.
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.pointerPress.Reset();
            clickTarget_.Reset();
        }
    }
    // The target is read again because OnBeginDrag may have destroyed it.
    if (data_.dragging)
        if (Node* target = data_.pointerDrag.get())
            Execute<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::HandleUp(Vec2 position, int id) {
    if (!down_ || id != activeId_) return;
    if (!OnScreen(position)) {
        HandleCancel();
        return;
    }
    data_.delta = position - data_.position;
    data_.position = position;
    Node* top = HitTest(position);
    data_.pointerCurrentRaycast = top;

    Execute<PointerUpHandler>(data_.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    // Pressing a button's label and releasing on its icon still clicks, as both walks reach the
    // button; releasing on a neighbour does not.
    if (Node* click = clickTarget_.get(); click && FindHandler<PointerClickHandler>(top) == click)
        Execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging) {
        // The drop comes before the end of the drag, so the dragged node's OnEndDrag already finds
        // whatever the drop handler changed.
        Execute<DropHandler>(FindHandler<DropHandler>(top), [&](DropHandler& h) { h.OnDrop(data_); });
        Execute<EndDragHandler>(data_.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    }
    EndPress();
}

void EventSystem::HandleCancel() {
    // Scene loads and PointerCancel can come with no press in progress; nothing is sent then.
    if (!down_) return;
    data_.cancelled = true;
    // The position stays at the last point handled, so there is no movement to report.
    data_.delta = {};
    data_.pointerCurrentRaycast.Reset();
    Execute<PointerUpHandler>(data_.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging)
        Execute<EndDragHandler>(data_.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    EndPress();
}

// Runs after the last handler call, since clearing the references earlier would leave nobody to
// notify. With down_ false, later moves and releases of the same pointer are ignored until a new
// press, and any pointer id may start one.
void EventSystem::EndPress() {
    down_ = false;
    data_.dragging = false;
    data_.pointerPress.Reset();
    data_.pointerDrag.Reset();
    clickTarget_.Reset();
}

}  // namespace talvo
