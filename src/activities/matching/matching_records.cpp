/*
 * Makes the ten matching record types known to a RecordRegistry in a single call. Each
 * registration joins a C++ type, given as the template argument, to a name and a menu path.
 */
#include "activities/matching/matching.h"
#include "activities/matching/matching_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Matching: each record type under its name and authoring menu path.
void RegisterMatchingRecords(RecordRegistry& r) {
    // The name string repeats the type name by hand, so renaming a type does not change the name
    // it is registered under.
    r.Register<ScriptableMatchingImageToWords>("ScriptableMatchingImageToWords",
                                               "TalvoData/Matching Image To Words");
    r.Register<MatchingImageToWordsHolder>("MatchingImageToWordsHolder",
                                           "TalvoData/Holder/MatchingImageToWordsHolder");
    // Filed under Holder although it is one set of pairs; the pair records it points to are
    // registered next.
    r.Register<ScriptableMatchingWordsToWordsPairHolder>("ScriptableMatchingWordsToWordsPairHolder",
                                                         "TalvoData/Holder/Matching Words To Words Holder");
    r.Register<ScriptableMatchingWordsToWordsPair>("ScriptableMatchingWordsToWordsPair",
                                                   "TalvoData/Matching Words To Words Pair");
    r.Register<ScriptableMatchingImageToImage>("ScriptableMatchingImageToImage",
                                               "TalvoData/Matching Image to Image");
    r.Register<MatchingImageToImageHolder>("MatchingImageToImageHolder",
                                           "TalvoData/Holder/MatchingImageToImageHolder");
    // This type and those after it are read by no component, yet registering them still gives each
    // a name and a menu path.
    r.Register<ScriptableMatchingImageToImagePair>("ScriptableMatchingImageToImagePair",
                                                   "TalvoData/Matching Image To Image Pair");
    // This path differs from the one for MatchingImageToImageHolder only in its spaces, but that
    // type lists sets and this one lists pairs.
    r.Register<ScriptableMatchingImageToImagePairHolder>("ScriptableMatchingImageToImagePairHolder",
                                                         "TalvoData/Holder/Matching Image To Image Holder");
    r.Register<ScriptableMatchingImageToWordsPair>("ScriptableMatchingImageToWordsPair",
                                                   "TalvoData/Matching Image To Words Pair");
    r.Register<ScriptableMatchingWordsToWords>("ScriptableMatchingWordsToWords",
                                               "TalvoData/Matching Words To Words");
}

}  // namespace talvo
