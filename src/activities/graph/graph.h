#pragma once

#include <string>
#include <vector>

#include "platform/core/field.h"
#include "platform/core/math.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;

/// Which field of an axis label is shown.
enum class GraphDataType { letter = 0, number = 1 };
TALVO_ENUM_NAMES(GraphDataType, "letter", "number");

/// How the learner answers a graph question.
enum class GraphAnswerType { DrawGraph = 0, SlidePoints = 1 };
TALVO_ENUM_NAMES(GraphAnswerType, "DrawGraph", "SlidePoints");

/// One axis label.
struct GraphLabel {
    std::string dataString;
    int dataInterger = 0;

    template <class V>
    void Fields(V& v) {
        v("dataString", dataString);
        v("dataInterger", dataInterger);
    }
};

/// One axis: its label kind and its labels from the origin outwards.
struct GraphDataTypes {
    GraphDataType type = GraphDataType::letter;
    std::vector<GraphLabel> labels;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("labels", labels);
    }
};

/// One graph question: the answer points in graph units and the two axes.
struct GraphScriptable : Record {
    const AudioClip* voiceOverClip = nullptr;
    GraphAnswerType answerType = GraphAnswerType::DrawGraph;
    std::vector<Vec2> coordinates;
    GraphDataTypes xCoorData;
    GraphDataTypes yCoorData;

    template <class V>
    void Fields(V& v) {
        v("voiceOverClip", voiceOverClip);
        v("answerType", answerType);
        v("coordinates", coordinates);
        v("xCoorData", xCoorData);
        v("yCoorData", yCoorData);
    }

    static void Rules(const GraphScriptable& record, RuleReport& report);
};

/// Authorable, read by no component.
struct ScriptableGraphHolder : Record {
    std::vector<const GraphScriptable*> graphScriptableList;

    template <class V>
    void Fields(V& v) {
        v("graphScriptableList", graphScriptableList);
    }
};

/// One table to fill in: row i is answered with label[i] and labelValue[i]; then maybe a graph.
struct ScriptableTabsandGraphs : Record {
    std::string direction;
    std::vector<const AudioClip*> directionVO;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    std::vector<std::string> labelHeader;
    std::vector<std::string> label;
    std::vector<std::string> valueHeader;
    std::vector<int> labelValue;
    const GraphScriptable* graphScriptable = nullptr;

    template <class V>
    void Fields(V& v) {
        v("direction", direction);
        v("directionVO", directionVO);
        v("question", question);
        v("questionVO", questionVO);
        v("labelHeader", labelHeader);
        v("label", label);
        v("valueHeader", valueHeader);
        v("labelValue", labelValue);
        v("graphScriptable", graphScriptable);
    }

    static void Rules(const ScriptableTabsandGraphs& record, RuleReport& report);
};

/// The tables of one appearance, in play order.
struct ScriptableTabsHolder : Record {
    std::vector<const ScriptableTabsandGraphs*> tabsList;

    template <class V>
    void Fields(V& v) {
        v("tabsList", tabsList);
    }
};

}  // namespace talvo
