/*
 * Matches a button press with a verdict by frame number. Start hooks one listener to the button
 * and two to the cue manager; each event stores its frame, and whichever comes second in the same
 * frame calls Show. A verdict caused by another button finds no press of this frame here and
 * changes nothing on screen.
 */
#include "activities/kit/pressed_answer_look.h"

#include "platform/anim/tweens.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/visual_cue_manager.h"

namespace talvo {

void PressedAnswerLook::Start() {
    // A second run would add the listeners twice. The flag is set only after both sources are
    // found, so a Start that gave up can be repeated.
    if (hooked_) return;
    Button* button = node().GetComponent<Button>();
    VisualCueManager* cue = VisualCueManager::instance.get();
    if (!button || !cue) {
        LogInfo("PressedAnswerLook on \"" + node().name() +
                "\": " + (button ? "no VisualCueManager in the scene" : "no Button on its node") +
                ", so no answer look");
        return;
    }
    hooked_ = true;
    // Nothing here removes the listeners, so they test a Ref before each call instead of relying
    // on a bare pointer to a component that may be gone.
    Ref<PressedAnswerLook> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Pressed();
    });
    cue->onCorrect.AddListener([self] {
        if (self) self->Judged(Verdict::Right);
    });
    cue->onIncorrect.AddListener([self] {
        if (self) self->Judged(Verdict::Wrong);
    });
}

void PressedAnswerLook::Pressed() {
    pressedFrame_ = world().clock().frameCount();
    if (judgedFrame_ == pressedFrame_) Show(verdict_);
}

void PressedAnswerLook::Judged(Verdict verdict) {
    judgedFrame_ = world().clock().frameCount();
    verdict_ = verdict;
    if (pressedFrame_ == judgedFrame_) Show(verdict);
}

void PressedAnswerLook::Show(Verdict verdict) {
    // Clearing both frames uses up the pair, so another event in the same frame cannot show the
    // look again with an old partner.
    pressedFrame_ = judgedFrame_ = kNever;
    bool wrong = verdict == Verdict::Wrong;
    if (const Sprite* sprite = wrong ? wrongSprite : rightSprite)
        if (Image* image = node().GetComponent<Image>()) image->sprite = sprite;
    Color colour = wrong ? wrongTextColor : rightTextColor;
    if (colour.a > 0)
        if (Node* label = node().Child(0))
            if (Text* text = label->GetComponent<Text>()) text->color = colour;
    // A shake still running finishes first: its rest point is the true one.
    if (wrong && shakeSeconds > 0 && !shake_.IsActive())
        shake_ = TweenShakePosition(node(), shakeSeconds, Vec3{shakeStrength, 0, 0}, 14, 0);
}

}  // namespace talvo
