/*
 * Plays the part of a person at the screen by sending input events and stepping the world one
 * fixed frame at a time. Time moves only in Step, and the waits are built on it, so limits are in
 * game seconds and do not depend on the machine's speed. Tap either sends pointer events or hands
 * over to Press, which works through the focus. Failures come back as false, null or a text, and a
 * node that can't be reached is also printed with its path.
 */
#include "app/walkthrough/learner.h"

#include <cstdio>

#include "flow/topic_pages.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"

namespace talvo {

std::string Learner::Scene() {
    return world_.activeScene().name();
}

void Learner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_.Step(kFrame);
        ++frames_;
    }
}

bool Learner::WaitFor(const std::function<bool()>& done, double seconds) {
    // Two seconds come to about 120 steps. The condition is tested before each step and once more
    // after the last, so 0 seconds means a single test with no step.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool Learner::WaitScene(const std::string& name, double seconds) {
    return WaitFor([&] { return Scene() == name; }, seconds);
}

void Learner::SetInput(Input input) {
    input_ = input;
    // Going back to pointer or keyboard turns scanning off, or the focus would keep moving on by
    // itself.
    world_.System<FocusSystem>().SetScanMode(input == Input::Switch ? ScanMode::Scanning : ScanMode::Off);
}

bool Learner::Press(Node* node, double patience) {
    FocusSystem& focus = world_.System<FocusSystem>();
    if (!WaitFor([&] { return node->activeInHierarchy() && focus.IsCandidate(*node); }, patience)) {
        std::printf("can't focus %s\n", node->Path().c_str());
        return false;
    }
    if (input_ == Input::Switch) {
        // A full round of the scan at most.
        double round = focus.scanInterval * static_cast<double>(focus.Candidates().size() + 1);
        if (!WaitFor([&] { return focus.focused() == node; }, round)) {
            std::printf("the scan never reached %s\n", node->Path().c_str());
            return false;
        }
        world_.System<EventSystem>().KeyDown(Key::Other);
        world_.System<EventSystem>().KeyUp(Key::Other);
        Step();
        return true;
    }
    // A focus already on the node is not enough while its ring is hidden; Tab is then pressed
    // until both hold. With 5 candidates it gives up after 7 presses.
    for (std::size_t i = 0; focus.focused() != node || !focus.ringVisible(); ++i) {
        if (i > focus.Candidates().size() + 1) {
            std::printf("Tab never reached %s\n", node->Path().c_str());
            return false;
        }
        world_.System<EventSystem>().KeyDown(Key::Tab);
        world_.System<EventSystem>().KeyUp(Key::Tab);
        Step();
    }
    world_.System<EventSystem>().KeyDown(Key::Enter);
    world_.System<EventSystem>().KeyUp(Key::Enter);
    Step();
    return true;
}

bool Learner::Tap(Node* node, double patience) {
    // Null is a plain failure, so callers can pass the result of Named without testing it.
    if (!node) return false;
    if (input_ != Input::Pointer) return Press(node, patience);
    Vec2 at;
    bool reachable = WaitFor(
        [&] {
            if (!node->activeInHierarchy()) return false;
            // The point is taken afresh on each try because the node may be moving, and the press
            // below uses the last one. A hit on a child, such as a button's label, counts as the
            // node.
            at = Canvas::ScreenPointOf(*node);
            auto hits = world_.System<EventSystem>().HitTestAll(at);
            return !hits.empty() && (hits.front() == node || node->IsAncestorOf(hits.front()));
        },
        patience);
    if (!reachable) {
        auto hits = world_.System<EventSystem>().HitTestAll(at);
        std::printf("can't reach %s at %.0f,%.0f: %s in front\n", node->Path().c_str(), at.x, at.y,
                    hits.empty() ? "nothing" : hits.front()->Path().c_str());
        return false;
    }
    // Press and release fall on separate frames, and the last Step lets the release take effect
    // before the caller looks at the result.
    world_.System<EventSystem>().PointerDown(at);
    Step();
    world_.System<EventSystem>().PointerUp(at);
    Step();
    return true;
}

Node* Learner::Named(const std::string& name) {
    Node* found = nullptr;
    world_.ForEachLiveNode([&](Node& n) {
        // Inactive nodes are passed over, so a hidden node of the same name does not mask the
        // visible one. Returning true ends the walk at the first match.
        if (n.name() != name || !n.activeInHierarchy()) return false;
        found = &n;
        return true;
    });
    return found;
}

Node* Learner::CardTitled(const std::string& title) {
    // The card is the parent of the node called "Title" that holds the text.
    auto shown = [&]() -> Node* {
        for (Text* t : world_.FindObjectsOfType<Text>())
            if (t->node().name() == "Title" && t->text == title) return t->node().parent();
        return nullptr;
    };
    // A card on a later page: the next-page button, as the learner presses it, until it shows
    // (a round of the pages at most).
    auto* pages = world_.FindFirstObjectOfType<TopicPages>();
    // With 3 pages it looks and turns three times, then looks once more after the last turn.
    // Without a TopicPages there is just that last look.
    for (int turns = 0; pages && turns < pages->PageCount(); ++turns) {
        if (Node* card = shown()) return card;
        int before = pages->page();
        // Waiting for the page number to change keeps the next look from reading the old page.
        if (!Tap(Named("NextPageButton")) || !WaitFor([&] { return pages->page() != before; }, 1))
            return nullptr;
    }
    return shown();
}

bool Started(int channel, const AudioClip* clip) {
    AudioSource* source = AudioManager::instance ? AudioManager::instance->Channel(channel) : nullptr;
    // A null clip is refused here, as it could otherwise match a voice that has no clip.
    if (!source || !clip) return false;
    for (const AudioVoice& voice : source->voices())
        if (voice.clip == clip) return true;
    return false;
}

std::string LeaveThroughEndPanel(Learner& learner) {
    World& w = learner.world();
    if (!learner.WaitFor([&] { return w.FindWithTag("CongratulatoryPanel") != nullptr; }, 15))
        return "no end panel";
    // The jingle is checked right after the panel appears, because a voice that has ended may be
    // dropped from the channel.
    if (!learner.WaitFor(
            [] { return Started(AudioManager::kCongratulatory, AudioManager::instance->congratulatorySFX); },
            1))
        return "the end panel played no jingle";
    Node* panel = w.FindWithTag("CongratulatoryPanel");
    Node* next = panel->Find("NextButton");
    auto* button = next ? next->GetComponent<Button>() : nullptr;
    if (!button) return "the end panel has no next button";
    // The panel locks its button when it starts and frees it once the praise has been spoken.
    Node* praise = panel->Find("PraiseText");
    if (!praise) return "the end panel has no praise text";
    // Both conditions are needed: the button alone could look free in the moment before the panel
    // locks it.
    if (!learner.WaitFor([&] { return praise->activeInHierarchy() && button->interactable; }, 15))
        return "the end panel's next button stayed off";
    // Success means the button was tapped, not that the scene has changed; waiting for that is
    // left to the caller.
    if (!learner.Tap(next)) return "the end panel's next button could not be tapped";
    return "";
}

}  // namespace talvo
