/*
 * Plays the clip once at start, replacing any instruction already playing on that channel.
 */
#include "services/spoken_instruction.h"

#include "services/audio_manager.h"

namespace talvo {

void SpokenInstruction::Start() {
    if (clip && AudioManager::instance)
        AudioManager::instance->PlayInstructionsClip(clip, AudioManager::ClipStart::StopCurrent);
}

}  // namespace talvo
