#pragma once

#include <string>
#include <vector>

#include "activities/hands_on/hands_on_types.h"
#include "support/activity_world.h"

namespace talvo::hands_on_test {

/// The activity test world with the hands-on types and a few builders of their own.
class HandsOnWorld : public ActivityWorld {
  public:
    explicit HandsOnWorld(std::uint32_t seed = 1234) : ActivityWorld("math", 2, seed) {
        RegisterHandsOnTypes(types());
    }

    Image& AddImage(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = position;
        node.rect().sizeDelta = size;
        return node.AddComponent<Image>();
    }
    /// The clips sounding now on a source.
    std::vector<const AudioClip*> SoundingOn(AudioSource& source) {
        std::vector<const AudioClip*> out;
        for (const AudioVoice& v : source.voices())
            if (source.VoiceSounds(v, w.time())) out.push_back(v.clip);
        return out;
    }
    std::vector<const AudioClip*> SoundingEffects() { return Sounding(1); }
};

}  // namespace talvo::hands_on_test
