#include "activities/hands_on/hands_on.h"
#include "activities/hands_on/hands_on_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// The hands-on holders: content a flow may name for the slicing and journal scenes.
void RegisterHandsOnRecords(RecordRegistry& r) {
    r.Register<ScriptableSlicingFractionsHolder>("ScriptableSlicingFractionsHolder",
                                                 "TalvoData/Holder/Slicing Fractions Holder");
    r.Register<ScriptableExperienceHolder>("ScriptableExperienceHolder",
                                           "TalvoData/Holder/Experience Holder");
}

}  // namespace talvo
