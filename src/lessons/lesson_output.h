#pragma once

#include <map>
#include <string>
#include <vector>

namespace talvo {

/// A text the learner hears and the pack path of its clip.
struct SpokenText {
    std::string text;
    std::string clip;       // "audio/lessons/<hash>.ogg", or the recorded clip the lesson names
    bool recorded = false;  // the lesson names a recorded clip: nothing is synthesised
};

/// Everything one lesson writes into a pack, built in memory before anything is written.
struct LessonOutput {
    std::string id;        // "how_plants_grow"
    std::string category;  // "science"
    std::string title;
    std::string voice;                         // the synthesiser's voice ("en"), part of each clip's name
    int voiceLine = 1, voiceColumn = 1;        // where the lesson sets it, for a voice the synthesiser lacks
    std::map<std::string, std::string> files;  // pack path -> text (records and the flow)
    std::string flowId;
    std::string takesOver;    // the flow id of the pack's topic the lesson gives its content, or ""
    std::string cardPicture;  // pack path
    std::string cardClip;     // the spoken title
    std::vector<SpokenText> spoken;
};

}  // namespace talvo
