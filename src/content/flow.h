#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
struct Sprite;

/// One topic: the activity scenes walked in order.
struct ScriptableFlow : Record {
    std::string title;
    std::string gameCategory;  // "math", "science" or "english"
    int gameFlowIndex = 0;
    std::vector<std::string> nameOfScenesInFlow;
    /// Optional, one entry per scene: the content that scene plays instead of what its
    /// manager's table picks (a holder, a set or a ScriptableContentList, as the manager reads);
    /// null or missing entries leave the choice to the table.
    std::vector<const Record*> contentOfScenesInFlow;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("gameCategory", gameCategory);
        v("gameFlowIndex", gameFlowIndex);
        v("nameOfScenesInFlow", nameOfScenesInFlow);
        v("contentOfScenesInFlow", contentOfScenesInFlow);
    }

    static void Rules(const ScriptableFlow& record, RuleReport& report);
};

/// A plain list of content items, for a flow to name to a manager that plays a whole list of
/// items rather than one holder of them.
struct ScriptableContentList : Record {
    std::vector<const Record*> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

/// One picture with its names and spoken names; readers use the first name and clip.
struct ScriptableImageAssets : Record {
    std::vector<std::string> objectName;
    const Sprite* imageAsset = nullptr;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("objectName", objectName);
        v("imageAsset", imageAsset);
        v("voiceOver", voiceOver);
    }

    static void Rules(const ScriptableImageAssets& record, RuleReport& report);
};

/// One word without a picture.
struct ScriptableWordAssets : Record {
    std::vector<std::string> objectName;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("objectName", objectName);
        v("voiceOver", voiceOver);
    }

    static void Rules(const ScriptableWordAssets& record, RuleReport& report);
};

/// One line of praise for the end panel.
struct ScriptableCongratulations : Record {
    std::string congratulatoryText;
    const AudioClip* congratulatoryVO = nullptr;

    template <class V>
    void Fields(V& v) {
        v("congratulatoryText", congratulatoryText);
        v("congratulatoryVO", congratulatoryVO);
    }
};

/// Authorable, read by no component.
struct TopicFlow : Record {
    std::string TopicName;
    int TopicIndex = 0;
    std::vector<std::string> topicActivities;

    template <class V>
    void Fields(V& v) {
        v("TopicName", TopicName);
        v("TopicIndex", TopicIndex);
        v("topicActivities", topicActivities);
    }
};

/// Authorable, read by no component.
struct ScriptableActivityInformation : Record {
    bool math = false;
    bool english = false;
    bool science = false;
    int activityNumber = 0;
    std::string guideText;

    template <class V>
    void Fields(V& v) {
        v("math", math);
        v("english", english);
        v("science", science);
        v("activityNumber", activityNumber);
        v("guideText", guideText);
    }
};

/// Authorable, read by no component.
struct ScriptableGameInstruction : Record {
    std::vector<std::string> instruction;
    std::vector<const AudioClip*> vo;

    template <class V>
    void Fields(V& v) {
        v("instruction", instruction);
        v("vo", vo);
    }
};

}  // namespace talvo
