/*
 * Declares the records that hold matching content, from single pairs to sets and holders of
 * several sets. Pairs take two forms: columns joined by index, or a list that points to pair
 * records. Each record names its members to a visitor through Fields, and those with a Rules
 * function have their content checked into a RuleReport. Records refer to each other and to clips
 * and pictures by plain pointers, which may be null and which nothing here frees.
 */
#pragma once

#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

// The records hold only pointers to these two types, so declarations are enough.
struct AudioClip;
struct Sprite;

/// One set of picture-to-word pairs: pair i is leftColumn[i] with rightColumn[i].
struct ScriptableMatchingImageToWords : Record {
    std::string topic;
    std::string question;
    // The check asks for the first clip only, as that is the one played.
    std::vector<const AudioClip*> questionVO;
    // A null entry hides its pair but keeps its index, so later pairs still line up with
    // rightColumn.
    std::vector<const ScriptableImageAssets*> leftColumn;
    // An empty word still counts as a filled partner; only a missing entry leaves a left picture
    // without one.
    std::vector<std::string> rightColumn;
    // Not looked at by Rules, which asks for the match's voice in each left picture's voiceOver.
    std::vector<const AudioClip*> AnswersVO;

    static void Rules(const ScriptableMatchingImageToWords& record, RuleReport& report);

    // One listing serves any visitor type V. The string is the name the visitor receives, and a
    // member left out here would not reach it.
    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("leftColumn", leftColumn);
        v("rightColumn", rightColumn);
        v("AnswersVO", AnswersVO);
    }
};

/// Picture-to-word sets played one after another in one visit.
struct MatchingImageToWordsHolder : Record {
    std::vector<const ScriptableMatchingImageToWords*> matchingImageToWordsHolder;

    static void Rules(const MatchingImageToWordsHolder& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("matchingImageToWordsHolder", matchingImageToWordsHolder);
    }
};

/// One word-to-word pair; only the first element of each list is read.
struct ScriptableMatchingWordsToWordsPair : Record {
    // The first word is both the left label and the key that MatchWordToWordGM writes to the two
    // ends of the pair.
    std::vector<std::string> wordLeftColumn;
    // The first word is only displayed; a release is judged by the left word.
    std::vector<std::string> wordRightColumn;
    // May be empty: the pair is still shown, but its match is silent.
    std::vector<const AudioClip*> voiceOver;

    static void Rules(const ScriptableMatchingWordsToWordsPair& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("wordLeftColumn", wordLeftColumn);
        v("wordRightColumn", wordRightColumn);
        v("voiceOver", voiceOver);
    }
};

/// One set of word-to-word pairs (a set, not a series of sets, despite the name).
struct ScriptableMatchingWordsToWordsPairHolder : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    // MatchWordToWordGM gives entry i to the items at index i once the columns are ordered. A null
    // entry hides the items at its place and does not move later pairs up, and entries beyond the
    // number of left items are not shown.
    std::vector<const ScriptableMatchingWordsToWordsPair*> scriptableMatchingWordsToWordsPairs;

    // Reports an error when no entry is usable; a null among usable pairs is only a warning.
    static void Rules(const ScriptableMatchingWordsToWordsPairHolder& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("scriptableMatchingWordsToWordsPairs", scriptableMatchingWordsToWordsPairs);
    }
};

/// One set of picture-to-picture pairs; the right picture's first name is the match key.
struct ScriptableMatchingImageToImage : Record {
    std::string instructions;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableImageAssets*> leftColumn;
    // Needs an objectName in each picture, because its first name is the key; the left pictures
    // need a voiceOver instead.
    std::vector<const ScriptableImageAssets*> rightColumn;
    std::vector<const AudioClip*> AnswersVO;

    static void Rules(const ScriptableMatchingImageToImage& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("instructions", instructions);
        v("questionVO", questionVO);
        v("leftColumn", leftColumn);
        v("rightColumn", rightColumn);
        v("AnswersVO", AnswersVO);
    }
};

/// Picture-to-picture sets played one after another in one visit.
struct MatchingImageToImageHolder : Record {
    // An empty list or a null entry is reported as a warning.
    std::vector<const ScriptableMatchingImageToImage*> matchingImageToImageHolder;

    static void Rules(const MatchingImageToImageHolder& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("matchingImageToImageHolder", matchingImageToImageHolder);
    }
};

/// Authorable, read by no component.
struct ScriptableMatchingImageToImagePair : Record {
    // Holds bare sprites, whereas the columns of ScriptableMatchingImageToImage point to picture
    // records that bring their own name and voice.
    std::vector<const Sprite*> imageLeft;
    std::vector<const Sprite*> imageRight;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("imageLeft", imageLeft);
        v("imageRight", imageRight);
        v("voiceOver", voiceOver);
    }
};

/// Authorable, read by no component.
struct ScriptableMatchingImageToImagePairHolder : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    // Refers to separate pair records, as the word-to-word holder does, instead of keeping two
    // columns.
    std::vector<const ScriptableMatchingImageToImagePair*> scriptableMatchingImageToImagePairs;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("scriptableMatchingImageToImagePairs", scriptableMatchingImageToImagePairs);
    }
};

/// Authorable, read by no component.
struct ScriptableMatchingImageToWordsPair : Record {
    std::vector<std::string> word;
    // The capital letter is part of the name given to visitors in Fields, so the two spellings
    // belong together.
    std::vector<const Sprite*> Image;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("word", word);
        v("Image", Image);
        v("voiceOver", voiceOver);
    }
};

/// Authorable, read by no component.
struct ScriptableMatchingWordsToWords : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    // The words sit directly in two lists here, while ScriptableMatchingWordsToWordsPairHolder
    // points to pair records.
    std::vector<std::string> leftColumn;
    std::vector<std::string> rightColumn;
    std::vector<const AudioClip*> AnswersVO;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("leftColumn", leftColumn);
        v("rightColumn", rightColumn);
        v("AnswersVO", AnswersVO);
    }
};

}  // namespace talvo
