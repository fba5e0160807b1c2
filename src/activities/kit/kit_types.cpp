/*
 * Binds component classes to the string names the type registry knows them by, so a changed string
 * no longer matches anything that still uses the old name.
 */
#include "activities/kit/kit_types.h"

#include "activities/kit/congratulatory_manager.h"
#include "activities/kit/end_panel_note.h"
#include "activities/kit/pressed_answer_look.h"
#include "activities/kit/welcome_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/type_registry.h"

namespace talvo {

void RegisterKitTypes(TypeRegistry& types) {
    types.Register<WelcomeManager>("WelcomeManager");
    types.Register<CongratulatoryManager>("CongratulatoryManager");
    types.Register<EndPanelNote>("EndPanelNote");
    types.Register<PressedAnswerLook>("PressedAnswerLook");
}

}  // namespace talvo
