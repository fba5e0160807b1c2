#pragma once

#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/field.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct Sprite;

/// How the foreground of a shape to slice empties.
enum class SliceWay {
    ByPictureName,  // as the background picture's name says (the scene's own shapes do so)
    Round,          // a full turn
    HalfRound,      // half a turn from the top
    Downwards,      // from the top down
    Sideways,       // from the right to the left
};
TALVO_ENUM_NAMES(SliceWay, "ByPictureName", "Round", "HalfRound", "Downwards", "Sideways");

/// One shape to slice: its outline, its filled part and how many taps cut it.
struct SlicingShape {
    const Sprite* background = nullptr;
    const Sprite* foreground = nullptr;
    int parts = 4;
    SliceWay way = SliceWay::ByPictureName;
    std::string hint;  // shown while the shape is on screen; empty keeps the scene's

    template <class V>
    void Fields(V& v) {
        v("background", background);
        v("foreground", foreground);
        v("parts", parts);
        v("way", way);
        v("hint", hint);
    }
};

/// The shapes one visit of the slicing activity cuts, in the order given (then shuffled).
struct ScriptableSlicingFractionsHolder : Record {
    std::vector<SlicingShape> shapes;

    template <class V>
    void Fields(V& v) {
        v("shapes", shapes);
    }
    static constexpr int kMaxParts = 12;
    static void Rules(const ScriptableSlicingFractionsHolder& record, RuleReport& report);
};

/// The experiences of the journal, one a row: each with its name (the first objectName),
/// picture and spoken name; `prompts` at the same positions, the invitation to write
/// (empty keeps the scene's).
struct ScriptableExperienceHolder : Record {
    std::vector<const ScriptableImageAssets*> experiences;
    std::vector<std::string> prompts;

    template <class V>
    void Fields(V& v) {
        v("experiences", experiences);
        v("prompts", prompts);
    }
    static void Rules(const ScriptableExperienceHolder& record, RuleReport& report);
};

}  // namespace talvo
