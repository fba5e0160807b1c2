/*
 * Ties each component class of this group to the string it is registered under. A new component
 * here needs its own line, and renaming a class does not change its string, so the two have to be
 * kept in step by hand.
 */
#include "services/service_types.h"

#include "platform/core/type_registry.h"
#include "services/audio_manager.h"
#include "services/click_sound.h"
#include "services/praise_jingle.h"
#include "services/question_manager.h"
#include "services/speak_on_focus.h"
#include "services/spoken_instruction.h"
#include "services/visual_cue_manager.h"

namespace talvo {

void RegisterServiceTypes(TypeRegistry& types) {
    types.Register<AudioManager>("AudioManager");
    types.Register<QuestionManager>("QuestionManager");
    types.Register<VisualCueManager>("VisualCueManager");
    types.Register<ClickSound>("ClickSound");
    types.Register<PraiseJingle>("PraiseJingle");
    types.Register<SpokenInstruction>("SpokenInstruction");
    types.Register<SpeakOnFocus>("SpeakOnFocus");
}

}  // namespace talvo
