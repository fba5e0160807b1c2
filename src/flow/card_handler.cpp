/*
 * Connects a topic card to its flow. At start it finds the flow bound to the card's own button,
 * asks ProgressService what was done with that topic, and adds a corner mark and a spoken ending
 * to match. On a tap, the button's binding calls SetScriptableFlow, which passes the flow to the
 * shared GameManager.
 */
#include "flow/card_handler.h"

#include <variant>

#include "flow/game_manager.h"
#include "platform/core/method_table.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/progress/progress_service.h"
#include "services/speak_on_focus.h"

namespace talvo {

const ScriptableFlow* CardHandler::BoundFlow() const {
    const Button* button = node().GetComponent<Button>();
    if (!button) return nullptr;
    // The flow is read from the button's binding, so the card needs no second field that could
    // disagree with it. Bindings to other methods, and arguments that are not a ScriptableFlow,
    // are passed over; the first match wins.
    for (const Binding& binding : button->onClick.Bindings()) {
        if (!binding.method || binding.method->name != "SetScriptableFlow") continue;
        if (const auto* record = std::get_if<const Record*>(&binding.arg))
            if (auto* flow = dynamic_cast<const ScriptableFlow*>(*record)) return flow;
    }
    return nullptr;
}

void CardHandler::Start() {
    const ScriptableFlow* flow = BoundFlow();
    if (!flow) return;
    mark_ = world().System<ProgressService>().MarkOf(flow->id);
    // A topic never opened gives null here, as does a mark whose picture is not set, and then no
    // corner node is created.
    const Sprite* sprite = mark_ == TopicMark::Finished     ? finishedMark
                           : mark_ == TopicMark::InProgress ? startedMark
                                                            : nullptr;
    if (sprite) {
        // In the card's top right corner, over its picture; it takes no taps from the card.
        Node& corner = world().CreateNode("ProgressMark", &node());
        corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};
        corner.rect().sizeDelta = {markSize, markSize};
        // Moves the mark inwards by half its size: 96 gives -48, -48, which sets a centre-pivoted
        // square flush with the corner.
        corner.rect().anchoredPosition = {-markSize * 0.5f, -markSize * 0.5f};
        Image& image = corner.AddComponent<Image>();
        image.sprite = sprite;
        image.preserveAspect = true;
        image.raycastTarget = false;
    }
    // Independent of the picture: a finished card without a finishedMark can still speak, provided
    // its node has a SpeakOnFocus.
    if (mark_ == TopicMark::Finished && finishedClip)
        if (SpeakOnFocus* speak = node().GetComponent<SpeakOnFocus>()) speak->thenClip = finishedClip;
}

void CardHandler::SetScriptableFlow(const ScriptableFlow* scriptable) {
    if (!scriptable) {
        LogError("CardHandler missing ScriptableFlow");
        return;
    }
    // The controller is looked up at the tap rather than kept from Start, so the card follows
    // whichever instance is live.
    if (!GameManager::instance) {
        LogError("CardHandler found no GameManager");
        return;
    }
    GameManager::instance->SetupSelectedFlow(scriptable);
}

}  // namespace talvo
