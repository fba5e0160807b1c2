/*
 * Gives tests a world where the presentation components are registered, along with short builders
 * for the story and step records those components show. A test makes its records here and hands
 * the returned pointers to the scene it builds.
 */
#pragma once

#include <string>
#include <vector>

#include "activities/presentation/flash_cards_button_handler.h"
#include "activities/presentation/flashing_cards_gm.h"
#include "activities/presentation/presentation.h"
#include "activities/presentation/presentation_types.h"
#include "activities/presentation/step_by_step_manager.h"
#include "activities/presentation/story_gm.h"
#include "support/activity_world.h"

namespace talvo::presentation_test {

/// An activity world that knows the presentation components and makes their records.
class PresentationWorld : public ActivityWorld {
  public:
    explicit PresentationWorld(const std::string& category = "science", int flowIndex = 6,
                               std::uint32_t seed = 1234)
        : ActivityWorld(category, flowIndex, seed) {
        RegisterPresentationTypes(types());
    }

    // Story("Moon") makes the record "story/Moon" with the text "Once.", one picture asset named
    // "Moon picture" and no voice-over. Pass WithPicture::No or a clip to change the last two.
    const ScriptableStoryItem* Story(const std::string& title, const std::string& text = "Once.",
                                     const AudioClip* clip = nullptr,
                                     WithPicture picture = WithPicture::Yes) {
        auto& s = Make<ScriptableStoryItem>("story/" + title);
        s.title = title;
        s.text = text;
        if (picture == WithPicture::Yes) s.scriptableImageAssets.push_back(Asset(title + " picture"));
        if (clip) s.voiceOver.push_back(clip);
        return &s;
    }
    // The steps keep the order of the given vector. Only the pointers are stored, so the assets
    // must outlive the record.
    const ScriptableStepByStepItems* Steps(const std::string& id,
                                           std::vector<const ScriptableImageAssets*> steps) {
        auto& s = Make<ScriptableStepByStepItems>("steps/" + id);
        s.scriptableImageAssets = std::move(steps);
        return &s;
    }

    // False for null, and also for a node that is itself switched on under an inactive parent.
    bool Active(const Node* node) const { return node && node->activeInHierarchy(); }
};

}  // namespace talvo::presentation_test
