/*
 * Turns a TOML lesson into the JSON records of one flow. BuildText parses the text and hands it to
 * LessonBuild, whose Run reads the lesson's header, then looks up each activity's kind and calls
 * its builder, if it has one. Builders write their records into the shared output through Record
 * and Put and return the id of the outermost one, which the flow then refers to. Speak gathers the
 * texts to be heard with their clip paths. The header comes first, as builders use its title,
 * voice and id; code after a Fail call counts on it not returning.
 */
#include "lessons/lesson_builder.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <toml++/toml.h>
#include <nlohmann/json.hpp>

#include "lessons/clip_name.h"
#include "lessons/lesson_error.h"
#include "lessons/lesson_table.h"

namespace talvo {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using Source = LessonSource;
using Table = LessonTable;

/// Whether a picture's name is spoken (a thing the learner hears named) or only shown.
enum class NameVoice { Spoken, Silent };
/// What a question's choices show beside their words.
enum class ChoiceLook { Words, Pictures };

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

/// Builds the records of one lesson.
class LessonBuild {
  public:
    // Keeps a reference to the source, so the source must outlive the build; the pack path is a
    // copy of its own.
    LessonBuild(const Source& source, fs::path pack) : source_(source), pack_(std::move(pack)) {}

    // Reads the header in a fixed order: the category before TopicFlow compares it, the voice and
    // the recorded clips before the first Speak, and the id before any record path is formed from
    // it.
    LessonOutput Run(const toml::table& root, const std::string& fallbackId) {
        Table lesson(root, source_, "the lesson");
        out_.id = lesson.OptText("id", fallbackId);
        // The fallback id is checked too, since either one becomes part of record paths: a file
        // stem with a space in it fails here unless the lesson sets its own id.
        CheckId(lesson, out_.id);
        out_.category = lesson.Text("category");
        if (out_.category != "math" && out_.category != "science" && out_.category != "english")
            source_.Fail(
                lesson.Node("category").source(),
                "expected \"math\", \"science\" or \"english\" for category, found " + Quoted(out_.category));
        out_.title = lesson.Text("title");
        out_.voice = lesson.OptText("voice", "en");
        // Kept with the output because only the voice's spelling is checked here, not whether a
        // synthesiser knows it. A lesson that leaves the voice at "en" has no such node, so the
        // position of the lesson itself stands in.
        const toml::source_region& voiceAt =
            lesson.Has("voice") ? lesson.Node("voice").source() : lesson.where();
        out_.voiceLine = static_cast<int>(voiceAt.begin.line);
        out_.voiceColumn = static_cast<int>(voiceAt.begin.column);
        // The voice becomes part of a clip's file name in ClipName::For, so a slash would add a
        // folder to the path. The default "en" passes, so the node exists whenever this fails.
        if (out_.voice.find_first_of("/\\ ") != std::string::npos)
            source_.Fail(lesson.Node("voice").source(), "expected a voice name such as \"en\" or \"en-us\"");
        // The default of 100 passes the check below, which therefore fails only on a number the
        // lesson wrote and can point at its node.
        int flowIndex = lesson.Has("flow_index") ? lesson.Int("flow_index") : 100;
        if (flowIndex <= 0)
            source_.Fail(lesson.Node("flow_index").source(), "expected a flow index above 0 for flow_index");
        // Must come before the title is spoken: Speak remembers the clip it first chose for a
        // text, so a recording read later would not be used for that text.
        if (lesson.Has("recorded")) ReadRecorded(lesson.Sub("recorded", "the recorded clips"));
        base_ = "lessons/" + out_.id;
        if (lesson.Has("topic")) {
            // A topic of the pack given content of its own: its flow is rewritten, its card stays.
            out_.takesOver = TopicFlow(lesson, flowIndex);
            out_.flowId = out_.takesOver;
        } else {
            // A lesson without a topic brings its own card: a picture it must name, and the title
            // as the spoken words.
            out_.cardPicture = Picture(lesson, "card");
            out_.cardClip = Speak(out_.title);
            out_.flowId = base_ + "/flow";
        }

        Json flow;
        flow["type"] = "ScriptableFlow";
        flow["id"] = out_.flowId;
        flow["title"] = out_.title;
        flow["gameCategory"] = out_.category;
        // TopicFlow may have replaced this number with the one in the pack's own flow record, so
        // it is stored only after that call.
        flow["gameFlowIndex"] = flowIndex;
        // Two lists in step: the scene at one position plays the content at the same position, so
        // each activity has to add exactly one entry to both.
        Json scenes = Json::array(), content = Json::array();
        int n = 0;
        for (Table& activity : lesson.Tables("activity", "activity")) {
            ++n;
            // Ids count from 1 in the order of the lesson file: with the id "fractions", the
            // second activity puts its records below "lessons/fractions/a2". Moving an activity
            // therefore renames its records.
            prefix_ = base_ + "/a" + std::to_string(n);
            std::string kind = activity.Text("kind");
            // The kind is looked up before anything else of the activity is read, because it
            // decides which keys the builder will ask for.
            auto found = Kinds().find(kind);
            if (found == Kinds().end()) {
                std::string names;
                for (const std::string& name : LessonBuilder::KindNames())
                    names += (names.empty() ? "" : ", ") + name;
                source_.Fail(activity.Node("kind").source(),
                             "expected a kind of activity (" + names + "), found " + Quoted(kind));
            }
            scenes.push_back(found->second.scene);
            // A kind without a builder gives an empty id here, which becomes null below and so
            // holds its place in the content list.
            std::string named = found->second.build ? (this->*found->second.build)(activity) : "";
            content.push_back(named.empty() ? Json() : Json(named));
            // Called after the builder, once the activity's keys have been read; the text is empty
            // for a kind that has a builder.
            activity.Done(found->second.fixed);
        }
        lesson.Done();
        flow["nameOfScenesInFlow"] = scenes;
        flow["contentOfScenesInFlow"] = content;
        // The flow is written last, when both lists are complete. With a topic its id is the
        // topic's, so it lands on the path of the record that TopicFlow read.
        Put(flow);
        // Moves the output out of the object, so one LessonBuild serves for one Run.
        return std::move(out_);
    }

    /// One kind: the scene it plays in and what builds its content; a kind without content
    /// says why its scene has nothing to set.
    struct Kind {
        using Builder = std::string (LessonBuild::*)(Table&);
        // The second item of an entry in Kinds() picks the constructor: a member pointer sets the
        // builder, a text sets the reason. So one of the two is filled and the other stays empty.
        Kind(std::string sceneName, Builder builder) : scene(std::move(sceneName)), build(builder) {}
        Kind(std::string sceneName, std::string why) : scene(std::move(sceneName)), fixed(std::move(why)) {}

        std::string scene;
        Builder build = nullptr;
        std::string fixed;
    };
    // Kept public, together with KindOrder, because LessonBuilder answers KindNames and SceneOf
    // from them without making a build.
    static const std::map<std::string, Kind>& Kinds();
    static const std::vector<std::string>& KindOrder();

  private:
    // An empty id counts as not plain. "moon-2" passes; "moon 2" and "moon/2" do not, the latter
    // because a slash would move the records into another folder.
    void CheckId(Table& lesson, const std::string& id) {
        bool plain = !id.empty();
        // The cast matters: isalnum is undefined for the negative values a plain char can have in
        // UTF-8 text.
        for (char c : id)
            plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
        // An id taken from the file name has no node of its own, so the error then points at the
        // lesson.
        if (!plain)
            source_.Fail(lesson.Has("id") ? lesson.Node("id").source() : lesson.where(),
                         "expected a lesson id of letters, digits, '_' and '-', found " + Quoted(id));
    }

    /// The pack's flow record `topic` names, of the lesson's category; its flow index stays
    /// unless the lesson sets one.
    std::string TopicFlow(Table& lesson, int& flowIndex) {
        std::string topic = lesson.Text("topic");
        const toml::node& at = lesson.Node("topic");
        // The flow's file is read and rewritten: only a plain id inside the pack will do.
        bool plain = topic.front() != '/' && topic.find_first_of("\\:") == std::string::npos;
        // Walks the path part by part: "science/moon" passes, "science/../moon" fails on its
        // middle part, and "science/" fails on the empty part a trailing slash leaves.
        for (const auto& part : fs::path(topic))
            plain = plain && part != ".." && part != "." && !part.empty();
        if (!plain) source_.Fail(at.source(), "expected a plain record id for topic, found " + Quoted(topic));
        std::ifstream in(pack_ / ("records/" + topic + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, broken or empty text gives a discarded value instead of a throw, so
        // a missing file and a malformed one both end in the error below, placed at the topic.
        Json record = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
        // The discarded test stands before the value() calls, which throw on a discarded record.
        // The id inside must equal the topic as written, since the new flow is stored under a path
        // formed from it.
        if (!in || record.is_discarded() || record.value("type", "") != "ScriptableFlow" ||
            record.value("id", "") != topic)
            source_.Fail(at.source(),
                         "expected the id of a flow record of the pack (records/ID.json) for topic, found " +
                             Quoted(topic));
        // The new flow is written with the lesson's category, so a difference would move the topic
        // from one category to another.
        if (record.value("gameCategory", "") != out_.category)
            source_.Fail(at.source(), "expected a topic of category " + Quoted(out_.category) +
                                          ", found one of " + Quoted(record.value("gameCategory", "")));
        if (lesson.Has("card"))
            source_.Fail(lesson.Node("card").source(),
                         "expected no card for a topic of the pack (it keeps its own)");
        // Changes the caller's number through the reference. If the record has no index either,
        // the default that Run passed in stays.
        if (!lesson.Has("flow_index")) flowIndex = record.value("gameFlowIndex", flowIndex);
        return topic;
    }

    /// Each key is a text the learner hears, each value the recorded clip that speaks it.
    void ReadRecorded(Table recorded) { recordedTable_ = std::make_unique<Table>(std::move(recorded)); }

    /// A pack path that must name an existing file of the pack.
    std::string PackFile(const toml::node& node, const std::string& key, const std::string& what) {
        // Tested here as well as in the readers, because callers also pass single items of an
        // array.
        if (!node.is_string())
            source_.Fail(node.source(),
                         "expected " + what + " path for " + key + ", found " + Table::TypeName(node));
        std::string path = node.as_string()->get();
        // The spelling is judged before the disk is asked: "pictures/../cat.png" is refused even
        // where it would lead to an existing file. The front() call relies on the empty test
        // before it.
        bool plain = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos &&
                     path.find(':') == std::string::npos;
        for (const auto& part : fs::path(path)) plain = plain && part != ".." && part != "." && !part.empty();
        if (!plain)
            source_.Fail(node.source(),
                         "expected a plain path inside the pack for " + key + ", found " + Quoted(path));
        // With an error code, a path that cannot be examined counts as no such file instead of
        // throwing.
        std::error_code ec;
        if (!fs::is_regular_file(pack_ / path, ec))
            source_.Fail(node.source(), "expected " + what + " of the pack for " + key + ", found " +
                                            Quoted(path) + " (no such file)");
        // Returns the path as the lesson wrote it, relative to the pack, which is the form the
        // records hold.
        return path;
    }
    std::string Picture(Table& table, const std::string& key) {
        table.Text(key);
        // Passes the node along with the key, so that an error points at the path itself and not
        // at the table around it.
        return PackFile(table.Node(key), key, "a picture");
    }

    /// The clip that speaks `text`: the recorded one the lesson names, else the synthesised one.
    std::string Speak(const std::string& text) {
        // One entry per distinct text: a title that is also a question gets the same clip and is
        // listed once. The comparison is exact, so a different capital or full stop makes another
        // entry.
        for (const SpokenText& s : out_.spoken)
            if (s.text == text) return s.clip;
        SpokenText spoken;
        spoken.text = text;
        // The recorded table is keyed by the full spoken text, which must match to the letter,
        // including texts that a builder puts together, such as the joined pair in MatchWords.
        if (recordedTable_ && recordedTable_->Has(text)) {
            recordedTable_->Text(text);
            spoken.clip = PackFile(recordedTable_->Node(text), Quoted(text), "a sound");
            spoken.recorded = true;
        } else {
            // Works out the path only; no sound is made here. The name depends on the text and the
            // voice, so building the same lesson again gives the same path.
            spoken.clip = ClipName::For(text, out_.voice);
        }
        // Added once the clip is settled, so a recording that PackFile refuses leaves no entry
        // behind.
        out_.spoken.push_back(spoken);
        return spoken.clip;
    }

    // The path follows from the id: "lessons/moon/flow" becomes "records/lessons/moon/flow.json".
    // A second record with the same id would replace the first, which is why builders number their
    // items.
    void Put(const Json& record) {
        out_.files["records/" + record["id"].get<std::string>() + ".json"] = record.dump(1) + "\n";
    }
    // Returns the id it was given, so a call can stand right where the parent record needs the
    // reference. The child is then stored before its parent.
    std::string Record(const std::string& type, const std::string& id, Json fields) {
        Json record;
        record["type"] = type;
        record["id"] = id;
        // The ordered JSON type keeps keys as they were added: type and id first, then the fields
        // in the order the builder lists them.
        for (auto& [key, value] : fields.items()) record[key] = value;
        Put(record);
        return id;
    }

    /// A picture with its name; no picture ("") leaves the record without one.
    std::string Image(const std::string& id, const std::string& name, const std::string& picture,
                      NameVoice voice) {
        // The inner braces make a list of one, so objectName is an array even for a single name.
        // The same form is used for other one-item lists in the builders below.
        Json fields = {{"objectName", {name}}};
        if (!picture.empty()) fields["imageAsset"] = picture;
        // A Silent name does not pass through Speak, so it adds nothing to the spoken texts and
        // needs no clip.
        fields["voiceOver"] = voice == NameVoice::Spoken ? Json::array({Speak(name)}) : Json::array();
        return Record("ScriptableImageAssets", id, fields);
    }
    std::string Choice(const std::string& id, const std::string& text, const std::string& picture) {
        Json images = Json::array();
        // The picture stays Silent because the choice record itself speaks the same text. Its id
        // hangs below the choice's, as in "q1/c2/picture", so it cannot meet the picture of
        // another choice.
        if (!picture.empty()) images.push_back(Image(id + "/picture", text, picture, NameVoice::Silent));
        return Record("ScriptableMCChoice", id,
                      {{"images", images}, {"item", {text}}, {"voiceOver", {Speak(text)}}});
    }

    /// The choices and the answer of one question; the answer must be one of the choices.
    struct Asked {
        std::string text, answer;
        std::vector<std::string> choices;
    };
    // Reads and checks the part common to the question kinds: the text, exactly choiceCount
    // choices, and the answer. Callers may then index the choices up to that count without
    // checking again.
    Asked Ask(Table& q, std::size_t choiceCount) {
        Asked asked{q.Text("text"), "", q.Texts("choices")};
        const toml::node& choicesNode = q.Node("choices");
        if (asked.choices.size() != choiceCount)
            source_.Fail(choicesNode.source(), "expected " + std::to_string(choiceCount) +
                                                   " choices, found " + std::to_string(asked.choices.size()));
        asked.answer = q.Text("answer");
        bool isChoice = false;
        // Compared letter for letter: with the choices "Sun" and "Moon", the answer "moon" is
        // refused.
        for (const std::string& c : asked.choices) isChoice = isChoice || c == asked.answer;
        if (!isChoice) {
            std::string list;
            for (const std::string& c : asked.choices) list += (list.empty() ? "" : ", ") + Quoted(c);
            source_.Fail(q.Node("answer").source(), "expected an answer that is one of the choices (" + list +
                                                        "), found " + Quoted(asked.answer));
        }
        return asked;
    }
    // Reads a list that runs alongside the choices: the picture at one position belongs to the
    // choice at the same position, hence the exact count.
    std::vector<std::string> ChoicePictures(Table& q, std::size_t count) {
        const toml::node* node = nullptr;
        std::vector<std::string> pictures = q.Texts("pictures");
        node = &q.Node("pictures");
        if (pictures.size() != count)
            source_.Fail(node->source(), "expected " + std::to_string(count) +
                                             " pictures, one per choice, found " +
                                             std::to_string(pictures.size()));
        // Relies on Texts having accepted the key as an array. The items are visited as nodes so
        // that an error points at the one wrong path.
        const toml::array& array = *node->as_array();
        // Called for its checks alone; the path it returns is the text already in the list.
        for (std::size_t i = 0; i < pictures.size(); ++i) PackFile(array[i], "pictures", "a picture");
        return pictures;
    }

    // --- multiple choice -----------------------------------------------------------------

    std::string Questionnaire(Table& a, std::size_t choices, const std::string& questionType,
                              const std::string& holderType, const std::string& listName) {
        std::string instructions = a.OptText("instructions");
        Json ids = Json::array();
        int n = 0;
        for (Table& q : a.Tables("question", "question")) {
            // Numbers start at 1 within the activity, so the first question of the third activity
            // ends in "a3/q1" and its second choice in "a3/q1/c2".
            std::string id = prefix_ + "/q" + std::to_string(++n);
            Asked asked = Ask(q, choices);
            Json choiceIds = Json::array();
            for (std::size_t i = 0; i < asked.choices.size(); ++i)
                choiceIds.push_back(Choice(id + "/c" + std::to_string(i + 1), asked.choices[i], ""));
            // The question holds the instructions as text, while the holder below holds the clip
            // that speaks them.
            ids.push_back(Record(questionType, id,
                                 {{"instructions", instructions},
                                  {"question", asked.text},
                                  {"answer", asked.answer},
                                  {"questionVO", {Speak(asked.text)}},
                                  {"scriptableMCChoice", choiceIds}}));
            q.Done();
        }
        // Without instructions the field is null, and Speak is not called, so no clip is asked for
        // an empty text.
        return Record(
            holderType, prefix_ + "/holder",
            {{"instruction", instructions.empty() ? Json() : Json(Speak(instructions))}, {listName, ids}});
    }
    std::string Questions3(Table& a) {
        return Questionnaire(a, 3, "ScriptableMCQuestionnaireThreeChoices",
                             "ScriptableHolderMCQuestionnaireThreeChoices",
                             "mCQuestionnaire_3_ChoicesHolder");
    }
    std::string Questions2(Table& a) {
        return Questionnaire(a, 2, "ScriptableMCQuestionnaireTwoChoices",
                             "ScriptableHolderMCQuestionnaireTwoChoices", "mCQuestionnaire_2_ChoicesHolder");
    }
    // Four choices go into the same record types as three; the count given to Ask and the scene
    // listed in Kinds() make the difference.
    std::string Questions4(Table& a) {
        return Questionnaire(a, 4, "ScriptableMCQuestionnaireThreeChoices",
                             "ScriptableHolderMCQuestionnaireThreeChoices",
                             "mCQuestionnaire_3_ChoicesHolder");
    }

    /// Questions about one picture each; ChoiceLook::Pictures gives each choice a picture too.
    Json PictureQuestions(Table& a, std::size_t choices, const std::string& questionType, ChoiceLook look) {
        Json ids = Json::array();
        int n = 0;
        for (Table& q : a.Tables("question", "question")) {
            std::string id = prefix_ + "/q" + std::to_string(++n);
            Asked asked = Ask(q, choices);
            std::vector<std::string> pictures;
            // Read only for the picture look, and checked there to hold one per choice; the loop
            // below relies on that count when it indexes the list.
            if (look == ChoiceLook::Pictures) pictures = ChoicePictures(q, choices);
            Json objects = Json::array();
            std::string picture = Picture(q, "picture");
            // Without a picture_name the picture is named after the answer. Being Silent, it adds
            // no clip that speaks the answer.
            objects.push_back(
                Image(id + "/picture", q.OptText("picture_name", asked.answer), picture, NameVoice::Silent));
            Json choiceIds = Json::array();
            // In the words look each choice gets an empty picture path, for which Choice makes no
            // picture record.
            for (std::size_t i = 0; i < asked.choices.size(); ++i)
                choiceIds.push_back(Choice(id + "/c" + std::to_string(i + 1), asked.choices[i],
                                           look == ChoiceLook::Pictures ? pictures[i] : ""));
            ids.push_back(Record(questionType, id,
                                 {{"question", asked.text},
                                  {"answer", asked.answer},
                                  {"questionVO", {Speak(asked.text)}},
                                  {"objects", objects},
                                  {"scriptableMCChoice", choiceIds}}));
            q.Done();
        }
        // Returns the list of question ids without a holder, since OneImageHolder and
        // TableQuestions wrap it in different records.
        return ids;
    }
    std::string OneImageHolder(Table& a, std::size_t choices, ChoiceLook look,
                               const std::string& questionType, const std::string& holderType,
                               const std::string& listName) {
        std::string instructions = a.OptText("instructions");
        // The questions are built before the holder, so their texts stand ahead of the
        // instructions in the list of spoken texts.
        Json ids = PictureQuestions(a, choices, questionType, look);
        return Record(
            holderType, prefix_ + "/holder",
            {{"instruction", instructions.empty() ? Json() : Json(Speak(instructions))}, {listName, ids}});
    }
    std::string PictureQuestions3(Table& a) {
        return OneImageHolder(a, 3, ChoiceLook::Words, "ScriptableMCOneImageThreeChoices",
                              "ScriptableHolderMCOneImage3Choices", "mC_1_Image_3_ChoicesHolder");
    }
    std::string PictureQuestions2(Table& a) {
        return OneImageHolder(a, 2, ChoiceLook::Words, "ScriptableMCOneImageTwoChoices",
                              "ScriptableHolderMCOneImage2Choices", "mC_1_Image_2_ChoicesHolder");
    }
    // As with Questions4, the record types are those for three choices, and each question must
    // list exactly four.
    std::string PictureQuestions4(Table& a) {
        return OneImageHolder(a, 4, ChoiceLook::Words, "ScriptableMCOneImageThreeChoices",
                              "ScriptableHolderMCOneImage3Choices", "mC_1_Image_3_ChoicesHolder");
    }
    // Differs from PictureQuestions3 in the look alone, which makes a "pictures" list of three
    // paths necessary in each question.
    std::string PictureQuestionsPictureChoices(Table& a) {
        return OneImageHolder(a, 3, ChoiceLook::Pictures, "ScriptableMCOneImageThreeChoices",
                              "ScriptableHolderMCOneImage3Choices", "mC_1_Image_3_ChoicesHolder");
    }
    // The choices are image records here, not choice records: each picture carries its choice's
    // words as its name and speaks them. The answer is therefore matched by name, and the ids go
    // into a plain content list instead of a holder.
    std::string PictureChoices(Table& a) {
        std::string instructions = a.OptText("instructions");
        Json ids = Json::array();
        int n = 0;
        for (Table& q : a.Tables("question", "question")) {
            std::string id = prefix_ + "/q" + std::to_string(++n);
            Asked asked = Ask(q, 3);
            std::vector<std::string> pictures = ChoicePictures(q, 3);
            Json images = Json::array();
            for (std::size_t i = 0; i < 3; ++i)
                images.push_back(Image(id + "/c" + std::to_string(i + 1), asked.choices[i], pictures[i],
                                       NameVoice::Spoken));
            ids.push_back(Record("ScriptableMCOneQuestionThreeImages", id,
                                 {{"instructions", instructions},
                                  {"question", asked.text},
                                  {"answer", asked.answer},
                                  {"questionVO", {Speak(asked.text)}},
                                  {"choices", images}}));
            q.Done();
        }
        return Record("ScriptableContentList", prefix_ + "/questions", {{"items", ids}});
    }
    // Builds one table record shared by all the questions of the activity, then the questions
    // themselves. Each question still needs a picture of its own, since PictureQuestions asks for
    // one.
    std::string TableQuestions(Table& a) {
        Table table = a.Sub("table", "the table");
        Json rows = Json::array();
        int r = 0;
        for (Table& row : table.Tables("rows", "table row")) {
            // Each row is a record of its own, and the table lists the row ids in the order of the
            // lesson. The row's name is shown but not spoken, as nothing here passes it to Speak.
            rows.push_back(Record("TableRow", prefix_ + "/table/row" + std::to_string(++r),
                                  {{"rowSprite", Picture(row, "picture")},
                                   {"rowName", row.Text("name")},
                                   {"rowNumber", row.Int("number")}}));
            row.Done();
        }
        std::string tableId = Record("ScriptableTable", prefix_ + "/table",
                                     {{"tableImage", Picture(table, "picture")},
                                      {"firstColumnName", table.Text("first_column")},
                                      {"secondColumnName", table.Text("second_column")},
                                      {"legend", table.OptText("legend")},
                                      {"tableRows", rows}});
        // Closes the nested table on its own; Run does the same for the activity around it.
        table.Done();
        Json ids = PictureQuestions(a, 3, "ScriptableMCOneImageThreeChoices", ChoiceLook::Words);
        return Record("ScriptableHolderOneTable3Choices", prefix_ + "/holder",
                      {{"table", tableId}, {"mC_1_Image_3_ChoicesHolder", ids}});
    }

    // --- matching ------------------------------------------------------------------------

    /// The pairs of a matching board: exactly one a row, since a board with a row left empty or a
    /// pair left out never ends.
    std::vector<Table> Pairs(Table& a, std::size_t rows) {
        std::vector<Table> pairs = a.Tables("pair", "pair");
        if (pairs.size() != rows)
            source_.Fail(a.Node("pair").source(), "expected " + std::to_string(rows) +
                                                      " pairs (one for each row of the board), found " +
                                                      std::to_string(pairs.size()));
        return pairs;
    }

    // Makes one record per pair, with each word in a list of one, and a set that lists the pairs
    // in lesson order. No order for the right column is chosen here.
    std::string MatchWords(Table& a) {
        std::string question = a.Text("question");
        Json pairs = Json::array();
        int n = 0;
        for (Table& p : Pairs(a, 4)) {
            std::string left = p.Text("left"), right = p.Text("right");
            // Both words are spoken as one text: "hot" and "cold" give the clip for "hot, cold". A
            // recording for the pair has to be listed under that joined text.
            pairs.push_back(Record("ScriptableMatchingWordsToWordsPair",
                                   prefix_ + "/pair" + std::to_string(++n),
                                   {{"wordLeftColumn", {left}},
                                    {"wordRightColumn", {right}},
                                    {"voiceOver", {Speak(left + ", " + right)}}}));
            p.Done();
        }
        return Record("ScriptableMatchingWordsToWordsPairHolder", prefix_ + "/set",
                      {{"topic", out_.title},
                       {"question", question},
                       {"questionVO", {Speak(question)}},
                       {"scriptableMatchingWordsToWordsPairs", pairs}});
    }
    // The two columns are built in step: the picture at one position on the left goes with the
    // word at the same position on the right. The left side holds record ids, the right side the
    // bare words.
    std::string MatchWordsToPictures(Table& a) {
        std::string question = a.Text("question");
        Json left = Json::array(), right = Json::array();
        int n = 0;
        for (Table& p : Pairs(a, 4)) {
            std::string word = p.Text("word");
            // The picture speaks the word it is named after, so the right column needs no clip of
            // its own.
            left.push_back(Image(prefix_ + "/picture" + std::to_string(++n), word, Picture(p, "picture"),
                                 NameVoice::Spoken));
            right.push_back(word);
            p.Done();
        }
        std::string set = Record("ScriptableMatchingImageToWords", prefix_ + "/set",
                                 {{"topic", out_.title},
                                  {"question", question},
                                  {"questionVO", {Speak(question)}},
                                  {"leftColumn", left},
                                  {"rightColumn", right},
                                  {"AnswersVO", Json::array()}});
        // The scene's content is a holder with a list of sets; a lesson's activity fills it with a
        // single one.
        return Record("MatchingImageToWordsHolder", prefix_ + "/holder",
                      {{"matchingImageToWordsHolder", {set}}});
    }
    // Takes three pairs where the other boards take four. Both pictures of a pair carry the same
    // name, and their ids differ in the last part, "left" or "right".
    std::string MatchPictures(Table& a) {
        std::string question = a.Text("question");
        Json left = Json::array(), right = Json::array();
        int n = 0;
        for (Table& p : Pairs(a, 3)) {
            std::string name = p.Text("name");
            std::string id = prefix_ + "/pair" + std::to_string(++n);
            left.push_back(Image(id + "/left", name, Picture(p, "left"), NameVoice::Spoken));
            // Silent because the left picture already speaks the name the two share.
            right.push_back(Image(id + "/right", name, Picture(p, "right"), NameVoice::Silent));
            p.Done();
        }
        std::string set = Record("ScriptableMatchingImageToImage", prefix_ + "/set",
                                 {{"instructions", question},
                                  {"questionVO", {Speak(question)}},
                                  {"leftColumn", left},
                                  {"rightColumn", right},
                                  {"AnswersVO", Json::array()}});
        return Record("MatchingImageToImageHolder", prefix_ + "/holder",
                      {{"matchingImageToImageHolder", {set}}});
    }

    // --- drag and drop -------------------------------------------------------------------

    /// The basket words: each must name one of the things.
    Json BasketWords(Table& a, const std::vector<std::string>& names) {
        std::vector<std::string> basket = a.Texts("basket");
        // The nodes are fetched beside the texts so that an error can point at the one word that
        // is wrong, not at the whole list.
        const toml::array& array = *a.Node("basket").as_array();
        for (std::size_t i = 0; i < basket.size(); ++i) {
            bool known = false;
            // An exact comparison, so a basket word must be spelled just like the name of its
            // thing. A name may be left out of the basket; those are the wrong things to drag.
            for (const std::string& name : names) known = known || name == basket[i];
            if (!known)
                source_.Fail(array[i].source(),
                             "expected the name of one of the things for basket, found " + Quoted(basket[i]));
        }
        return basket;
    }
    std::string Basket(Table& a) {
        std::string question = a.Text("question");
        Json things = Json::array();
        std::vector<std::string> names;
        int n = 0;
        for (Table& t : a.Tables("thing", "thing")) {
            // The names are gathered while the things are read, because BasketWords can check the
            // answers only against the full list.
            names.push_back(t.Text("name"));
            things.push_back(Image(prefix_ + "/thing" + std::to_string(++n), names.back(),
                                   Picture(t, "picture"), NameVoice::Spoken));
            t.Done();
        }
        return Record("ScriptableDragToTheBasketChoices", prefix_ + "/set",
                      {{"topic", out_.title},
                       {"question", question},
                       {"questionClip", Speak(question)},
                       {"scriptableImageAssets", things},
                       {"answers", BasketWords(a, names)}});
    }
    // Here the words are both the things to drag and the names the basket is checked against, so
    // there are no pictures and no separate tables to read.
    std::string WordBasket(Table& a) {
        std::string question = a.Text("question");
        std::vector<std::string> words = a.Texts("words");
        Json choices = Json::array();
        for (std::size_t i = 0; i < words.size(); ++i)
            choices.push_back(Record("ScriptableWordAssets", prefix_ + "/word" + std::to_string(i + 1),
                                     {{"objectName", {words[i]}}, {"voiceOver", {Speak(words[i])}}}));
        return Record("ScriptableDragTheWordsToBasketChoices", prefix_ + "/set",
                      {{"topic", out_.title},
                       {"question", question},
                       {"questionClip", {Speak(question)}},
                       {"choices", choices},
                       {"answers", BasketWords(a, words)}});
    }
    std::string StepsInOrder(Table& a) {
        // The lesson gives the steps in their right order. Both fields below receive that same
        // order; nothing is shuffled here.
        std::vector<std::string> steps = a.Texts("steps", 2);
        return Record("ScriptableSequencingEvents", prefix_ + "/steps",
                      {{"instructions", a.Text("instructions")},
                       {"organizedSteps", steps},
                       {"choicesToOrganize", steps}});
    }

    // --- presentation --------------------------------------------------------------------

    std::string Story(Table& a) {
        std::string title = a.Text("title"), text = a.Text("text");
        // The picture takes the story's title as its name, Silent, so that the voice reads the
        // text and not the title.
        std::string picture = Image(prefix_ + "/picture", title, Picture(a, "picture"), NameVoice::Silent);
        return Record("ScriptableStoryItem", prefix_ + "/story",
                      {{"scriptableImageAssets", {picture}},
                       {"title", title},
                       {"text", text},
                       {"voiceOver", {Speak(text)}}});
    }
    std::string StepByStep(Table& a) {
        Json steps = Json::array();
        int n = 0;
        for (Table& s : a.Tables("step", "step")) {
            std::string text = s.Text("text");
            // The step's whole text serves as the picture's name, which is both shown and spoken,
            // so a step needs no record besides its image.
            steps.push_back(Image(prefix_ + "/step" + std::to_string(++n), text, Picture(s, "picture"),
                                  NameVoice::Spoken));
            s.Done();
        }
        return Record("ScriptableStepByStepItems", prefix_ + "/steps", {{"scriptableImageAssets", steps}});
    }
    std::string FlashCards(Table& a) {
        std::string question = a.Text("question");
        Json cards = Json::array();
        int n = 0;
        for (Table& c : a.Tables("card", "card")) {
            std::string word = c.Text("word");
            // The word on a card is the name of its image record, and its clip comes from there
            // too; the set adds only the question.
            cards.push_back(Image(prefix_ + "/card" + std::to_string(++n), word, Picture(c, "picture"),
                                  NameVoice::Spoken));
            c.Done();
        }
        return Record("ScriptableFlashingCardsItems", prefix_ + "/cards",
                      {{"topic", out_.title},
                       {"question", question},
                       {"questionVO", {Speak(question)}},
                       {"scriptableImageAssets", cards}});
    }

    // --- graph ---------------------------------------------------------------------------

    /// The graph activity: one table written in the activity itself, or a list of them
    /// (`[[activity.table]]`), each with its own graph to draw, to slide, or none.
    std::string Graph(Table& a) {
        Json tables = Json::array();
        // The key "table" decides between the two forms. With it, the activity's own keys are not
        // read as a table; without it, the activity itself is the one table.
        if (a.Has("table")) {
            int n = 0;
            for (Table& t : a.Tables("table", "table")) {
                // A list numbers its ids, so the second table uses "/table2" and "/graph2"; the
                // single form uses the bare names. Without the numbers a later table would
                // overwrite an earlier one.
                std::string number = std::to_string(++n);
                tables.push_back(GraphTable(t, "/table" + number, "/graph" + number));
                t.Done();
            }
        } else {
            // No Done here: this table is the activity, which Run closes when the builder returns.
            tables.push_back(GraphTable(a, "/table", "/graph"));
        }
        return Record("ScriptableTabsHolder", prefix_ + "/holder", {{"tabsList", tables}});
    }
    // Writes one table and, unless graph is "none", the graph that belongs to it. Both come from
    // the same rows, so the values in the table and the points of the graph agree.
    std::string GraphTable(Table& t, const std::string& tableId, const std::string& graphId) {
        std::string question = t.Text("question");
        std::string graphKind = t.OptText("graph", "draw");
        if (graphKind != "draw" && graphKind != "slide" && graphKind != "none")
            source_.Fail(t.Node("graph").source(),
                         "expected \"draw\", \"slide\" or \"none\" for graph, found " + Quoted(graphKind));
        // "draw" and "none" share the second default. A default is spoken like a written
        // direction, so it too appears among the spoken texts, once however many tables use it.
        std::string direction = t.OptText(
            "direction", graphKind == "slide" ? "Fill in the table, then slide each dot up to its number."
                                              : "Pick each name in the story's order, then type how many.");
        Json labels = Json::array(), values = Json::array(), coordinates = Json::array(),
             xLabels = Json::array();
        int top = 0, n = 0;
        for (Table& row : t.Tables("row", "row")) {
            std::string label = row.Text("label");
            int value = row.Int("value");
            // A value may be 0 but not less, because the labels up the side of the graph start
            // from 1 and none is made for a number below 0.
            if (value < 0) source_.Fail(row.Node("value").source(), "expected a value of 0 or more");
            labels.push_back(label);
            values.push_back(value);
            // A point is the row's place, counted from 1, and its value: a second row with the
            // value 5 gives [2, 5]. The x labels are filled in the same order, so the label at
            // that place is the row's own.
            coordinates.push_back({++n, value});
            // On this axis the text carries the label and the number stays 0; on the y axis below
            // it is the other way round.
            xLabels.push_back({{"dataString", label}, {"dataInterger", 0}});
            top = std::max(top, value);
            row.Done();
        }
        // Stays null for "none", and the table record then refers to no graph.
        Json graph;
        if (graphKind != "none") {
            Json yLabels = Json::array();
            // Labels run one step past the highest value: rows of 3 and 5 give a top of 5 and the
            // labels 1 to 6. If all values are 0 there is still the label 1.
            for (int y = 1; y <= top + 1; ++y) yLabels.push_back({{"dataString", ""}, {"dataInterger", y}});
            graph = Record("GraphScriptable", prefix_ + graphId,
                           {{"voiceOverClip", Json()},
                            {"answerType", graphKind == "slide" ? "SlidePoints" : "DrawGraph"},
                            {"coordinates", coordinates},
                            {"xCoorData", {{"type", "letter"}, {"labels", xLabels}}},
                            {"yCoorData", {{"type", "number"}, {"labels", yLabels}}}});
        }
        // The graph was stored first, so that its id is known here. The headers are lists of one,
        // while the labels and values are lists with one item a row.
        return Record("ScriptableTabsandGraphs", prefix_ + tableId,
                      {{"direction", direction},
                       {"directionVO", {Speak(direction)}},
                       {"question", question},
                       {"questionVO", {Speak(question)}},
                       {"labelHeader", {t.Text("label_header")}},
                       {"label", labels},
                       {"valueHeader", {t.Text("value_header")}},
                       {"labelValue", values},
                       {"graphScriptable", graph}});
    }

    // --- moon ------------------------------------------------------------------------------

    /// The eight phases of a moon activity, in cycle order (the order of "Moon Phases"' buttons
    /// too), each with its name and picture; "Moon Phases" shows a description of each as well.
    enum class PhaseText { NameOnly, WithDescription };
    // Serves both moon kinds. The descriptions and the question are read for one, the clues for
    // the other, and the list of phases is handled alike.
    std::string Moon(Table& a, PhaseText text) {
        std::vector<Table> phases = a.Tables("phase", "phase");
        // A phase's place in the list is its place in the cycle, so a missing or extra one would
        // shift those after it.
        if (phases.size() != kMoonPhases)
            source_.Fail(a.Node("phase").source(),
                         "expected " + std::to_string(kMoonPhases) +
                             " phases (one for each place of the moon's cycle), found " +
                             std::to_string(phases.size()));
        // Started as an object here and filled step by step, because the fields depend on the
        // kind. Without a topic of its own the activity takes the lesson's title.
        Json record = {{"topic", a.OptText("topic", out_.title)}};
        if (text == PhaseText::WithDescription) {
            std::string question = a.Text("question");
            record["question"] = question;
            record["questionVO"] = {Speak(question)};
        }
        Json cycle = Json::array(), infos = Json::array();
        int n = 0;
        for (Table& p : phases) {
            std::string id = prefix_ + "/phase" + std::to_string(++n);
            std::string name = p.Text("name");
            cycle.push_back(Image(id, name, Picture(p, "picture"), NameVoice::Spoken));
            // Refers to the image record just added, so the info and the cycle name the same
            // picture.
            Json info = {{"moonPhase", cycle.back()}};
            if (text == PhaseText::WithDescription) {
                // Shown under the phase's name, as the scene's own descriptions are.
                std::string about = p.Text("description");
                // The name and the description are joined for showing, but the clip speaks the
                // description alone; the name has its own clip on the image record.
                info["moonDescription"] =
                    Record("ScriptableImageAssets", id + "/about",
                           {{"objectName", {name + "\n" + about}}, {"voiceOver", {Speak(about)}}});
            }
            // Phase 3 thus gives "phase3", "phase3/info" and, with descriptions, "phase3/about".
            // The info record is written for both kinds, with or without its description.
            infos.push_back(Record("MoonInfoScriptable", id + "/info", info));
            p.Done();
        }
        record["PhasesOfTheMoon"] = cycle;
        record["PhasesOfTheMoonInfo"] = infos;
        // Optional: without the key the record has no clues field at all.
        if (text == PhaseText::NameOnly && a.Has("clues")) {
            int clues = a.Int("clues");
            // With eight phases 1 to 7 pass, which leaves at least one place for the learner to
            // fill. The cast keeps the comparison between signed numbers, as clues may be
            // negative.
            if (clues < 1 || clues >= static_cast<int>(kMoonPhases))
                source_.Fail(a.Node("clues").source(), "expected 1 to " + std::to_string(kMoonPhases - 1) +
                                                           " clues (phases shown in their places), found " +
                                                           std::to_string(clues));
            record["clues"] = clues;
        }
        return Record("ScriptableMoonPhases", prefix_ + "/moon", record);
    }
    std::string MoonPhases(Table& a) { return Moon(a, PhaseText::WithDescription); }
    std::string MoonPatterns(Table& a) { return Moon(a, PhaseText::NameOnly); }

    // --- hands on ------------------------------------------------------------------------

    /// The shapes to slice: outline and filled pictures, parts, and optionally how the filled
    /// part empties (else as the outline picture's name says) and a hint.
    std::string SlicingFractions(Table& a) {
        // Translates the words a lesson uses into those the record holds; a word outside this list
        // is refused below, not passed on.
        static const std::map<std::string, std::string> kWays = {{"round", "Round"},
                                                                 {"half-round", "HalfRound"},
                                                                 {"downwards", "Downwards"},
                                                                 {"sideways", "Sideways"}};
        Json shapes = Json::array();
        for (Table& shape : a.Tables("shape", "shape")) {
            // A shape is written straight into the holder's list and has no id or record of its
            // own, unlike the questions and pairs of other kinds.
            Json entry = {{"background", Picture(shape, "outline")},
                          {"foreground", Picture(shape, "filled")}};
            int parts = shape.Int("parts");
            // The upper limit is also the last entry of the word list in PartsHint, which is
            // indexed with this number.
            if (parts < 1 || parts > kMaxParts)
                source_.Fail(shape.Node("parts").source(), "expected 1 to " + std::to_string(kMaxParts) +
                                                               " parts, found " + std::to_string(parts));
            entry["parts"] = parts;
            // Without the key no "way" field is written, which is how the record says that the
            // lesson made no choice.
            if (shape.Has("empties")) {
                std::string way = shape.Text("empties");
                auto found = kWays.find(way);
                if (found == kWays.end())
                    source_.Fail(shape.Node("empties").source(),
                                 "expected \"round\", \"half-round\", \"downwards\" or \"sideways\" for "
                                 "empties, found " +
                                     Quoted(way));
                entry["way"] = found->second;
            }
            // PartsHint runs even when the lesson gives a hint, because its result is passed as
            // the default. The range check above therefore has to come first.
            entry["hint"] = shape.OptText("hint", PartsHint(parts));
            shapes.push_back(entry);
            shape.Done();
        }
        return Record("ScriptableSlicingFractionsHolder", prefix_ + "/shapes", {{"shapes", shapes}});
    }
    static std::string PartsHint(int parts) {
        // Indexed by the number of parts, so the first two entries are only fillers: 4 gives "Each
        // tap takes away one quarter."
        static const char* const kParts[] = {"",      "",         "half",    "third",  "quarter",
                                             "fifth", "sixth",    "seventh", "eighth", "ninth",
                                             "tenth", "eleventh", "twelfth"};
        // A single part has no fraction word, so it gets a sentence of its own.
        if (parts <= 1) return "One tap takes it all away.";
        return std::string("Each tap takes away one ") + kParts[parts] + ".";
    }

    /// The journal's experiences, one a row of the pack's journal scene: at least as many as
    /// the ticks that finish it, at most as many as it has rows.
    std::string Journal(Table& a) {
        std::vector<Table> experiences = a.Tables("experience", "experience");
        // Asks the pack's scene for the number, so a pack whose journal has more rows accepts more
        // experiences. With six rows, 4 to 6 experiences pass.
        const std::size_t rows = JournalRows(a);
        if (experiences.size() < kJournalTicks || experiences.size() > rows)
            source_.Fail(a.Node("experience").source(),
                         "expected " + std::to_string(kJournalTicks) + " to " + std::to_string(rows) +
                             " experiences (the journal finishes after " + std::to_string(kJournalTicks) +
                             " ticks and has " + std::to_string(rows) + " rows), found " +
                             std::to_string(experiences.size()));
        Json ids = Json::array(), prompts = Json::array();
        int n = 0;
        for (Table& e : experiences) {
            std::string name = e.Text("name");
            // The one picture a lesson may leave out; Image then writes no imageAsset field.
            std::string picture = e.Has("picture") ? Picture(e, "picture") : "";
            ids.push_back(
                Image(prefix_ + "/experience" + std::to_string(++n), name, picture, NameVoice::Spoken));
            // Added for every experience, with or without a prompt of its own, so that both lists
            // keep the same length and the same order.
            prompts.push_back(e.OptText("prompt"));
            e.Done();
        }
        return Record("ScriptableExperienceHolder", prefix_ + "/experiences",
                      {{"experiences", ids}, {"prompts", prompts}});
    }
    /// The rows for experiences the pack's journal scene has (its ExperienceGM's experienceRows).
    std::size_t JournalRows(Table& a) {
        // Takes the name from the table of kinds, so the scene searched here is the one that Run
        // puts into the flow.
        const std::string scene = LessonBuilder::SceneOf("journal");
        std::ifstream in(pack_ / ("scenes/" + scene + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A missing or malformed scene file gives a discarded value and leaves the count at 0,
        // which ends in the one error below.
        Json tree = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
        std::size_t rows = 0;
        // Held in a named std::function and captured by reference, because the lambda calls itself
        // to go down the tree of nodes.
        std::function<void(const Json&)> walk = [&](const Json& node) {
            if (!node.is_object()) return;
            // A node without components gives an empty list, so the loop passes over it and the
            // search goes on with its children.
            for (const Json& c : node.value("components", Json::array()))
                if (c.is_object() && c.value("type", "") == "ExperienceGM" && c.contains("experienceRows") &&
                    c["experienceRows"].is_array())
                    rows = std::max(rows, c["experienceRows"].size());
            for (const Json& child : node.value("children", Json::array())) walk(child);
        };
        if (!tree.is_discarded() && tree.is_object())
            for (const Json& node : tree.value("nodes", Json::array())) walk(node);
        // Also reached when the component exists but lists no rows. The error points at the
        // activity's kind, a key that Run has already read and that is therefore there.
        if (rows == 0)
            source_.Fail(a.Node("kind").source(), "expected the pack's scene " + Quoted(scene) +
                                                      " with rows a lesson can fill (ExperienceGM's "
                                                      "experienceRows), found none");
        return rows;
    }

    static constexpr std::size_t kMoonPhases = 8;
    // Raising this needs more words in PartsHint, whose list ends at the twelfth.
    static constexpr int kMaxParts = 12;
    static constexpr std::size_t kJournalTicks = 4;

    // Belongs to the caller; BuildText keeps it alive while Run works.
    const Source& source_;
    fs::path pack_;
    // Filled throughout the run: builders read the title, category and voice from it and add files
    // and spoken texts to it.
    LessonOutput out_;
    // The first is set once for the lesson, the second anew for each activity before its builder
    // runs. Builders start their ids with the second, which keeps those of two activities apart.
    std::string base_, prefix_;
    // Null when the lesson has no table of recorded clips; Speak tests for that before it looks up
    // a text.
    std::unique_ptr<Table> recordedTable_;
};

// A list of its own because the map in Kinds() sorts by name, while this order keeps related kinds
// together where the names are listed. A new kind goes into both: missing here it would work but
// go unnamed in the error message, missing there it would be named but refused.
const std::vector<std::string>& LessonBuild::KindOrder() {
    static const std::vector<std::string> order = {"questions",
                                                   "questions-two",
                                                   "questions-four",
                                                   "picture-questions",
                                                   "picture-questions-two",
                                                   "picture-questions-four",
                                                   "picture-questions-picture-choices",
                                                   "picture-choices",
                                                   "table-questions",
                                                   "match-words",
                                                   "match-words-to-pictures",
                                                   "match-pictures",
                                                   "basket",
                                                   "word-basket",
                                                   "steps-in-order",
                                                   "story",
                                                   "story-picture-focus",
                                                   "step-by-step",
                                                   "step-by-step-picture-focus",
                                                   "flash-cards",
                                                   "graph",
                                                   "moon-phases",
                                                   "moon-patterns",
                                                   "slicing-fractions",
                                                   "friction",
                                                   "journal",
                                                   "emergency-plan"};
    return order;
}

// Ties each kind's name in a lesson to its scene and its builder. Two kinds may share a builder
// and differ in the scene alone, as "story" and "story-picture-focus" do. The map is made on the
// first call and then shared, so the references and iterators into it stay valid.
const std::map<std::string, LessonBuild::Kind>& LessonBuild::Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {"questions", {"MCQuestionnaireThreeChoices", &LessonBuild::Questions3}},
        {"questions-two", {"MCQuestionnaireTwoChoices", &LessonBuild::Questions2}},
        {"questions-four", {"MCQuestionnaireFourChoices", &LessonBuild::Questions4}},
        {"picture-questions", {"MCOneImageThreeChoices", &LessonBuild::PictureQuestions3}},
        {"picture-questions-two", {"MCOneImageTwoChoices", &LessonBuild::PictureQuestions2}},
        {"picture-questions-four", {"MCOneImageFourChoices", &LessonBuild::PictureQuestions4}},
        {"picture-questions-picture-choices",
         {"MCOneImageThreeImageChoices", &LessonBuild::PictureQuestionsPictureChoices}},
        {"picture-choices", {"MCQuestionnaireThreeImageChoices", &LessonBuild::PictureChoices}},
        {"table-questions", {"MC1-Table-3-Choices", &LessonBuild::TableQuestions}},
        {"match-words", {"MatchingWordsToWords", &LessonBuild::MatchWords}},
        {"match-words-to-pictures", {"MatchingWordsToImage", &LessonBuild::MatchWordsToPictures}},
        {"match-pictures", {"MatchingImageToImage", &LessonBuild::MatchPictures}},
        {"basket", {"DragToTheBasket", &LessonBuild::Basket}},
        {"word-basket", {"DragTheWordsToBasket", &LessonBuild::WordBasket}},
        {"steps-in-order", {"SequencingEvents", &LessonBuild::StepsInOrder}},
        {"story", {"Story", &LessonBuild::Story}},
        {"story-picture-focus", {"StoryImageFocus", &LessonBuild::Story}},
        {"step-by-step", {"StepByStep", &LessonBuild::StepByStep}},
        {"step-by-step-picture-focus", {"StepByStepImageFocus", &LessonBuild::StepByStep}},
        {"flash-cards", {"FlashingCards", &LessonBuild::FlashCards}},
        {"graph", {"TabularFormAndLineGraph", &LessonBuild::Graph}},
        {"moon-phases", {"Moon Phases", &LessonBuild::MoonPhases}},
        {"moon-patterns", {"PatternsOfTheMoon", &LessonBuild::MoonPatterns}},
        {"slicing-fractions", {"SlicingFractions", &LessonBuild::SlicingFractions}},
        {"journal", {"MyUnforgettableExperience", &LessonBuild::Journal}},
        // These scenes have nothing for a lesson to set: the lesson places them in its flow.
        {"friction",
         {"Friction",
          "friction is a demonstration without content: a box, its ground and the push, the same in every "
          "lesson"}},
        {"emergency-plan",
         {"EmergencyPlan",
          "the emergency plan is the family's own: its four steps are the same in every lesson"}},
    };
    return kinds;
}

}  // namespace

// The file name need not lead to a readable file: it serves for error positions and, through its
// stem, as the lesson's id when the text gives none.
LessonOutput LessonBuilder::BuildText(const std::string& text, const std::string& fileName,
                                      const fs::path& pack) {
    Source source{fileName};
    // Declared outside the try block so that the parsed tree is still there for the build after
    // it.
    toml::table root;
    try {
        root = toml::parse(std::string_view(text), std::string_view(fileName));
    } catch (const toml::parse_error& e) {
        // Turns the parser's own error into the kind that the checks of the lesson raise, so
        // callers meet broken TOML and wrong content in the same way.
        source.Fail(e.source(), std::string(e.description()));
    }
    // "lessons/moon.toml" gives "moon": the folder and the last extension are dropped.
    std::string fallbackId = fs::path(fileName).stem().string();
    return LessonBuild(source, pack).Run(root, fallbackId);
}

LessonOutput LessonBuilder::Build(const fs::path& lessonFile, const fs::path& pack) {
    std::ifstream in(lessonFile, std::ios::binary);
    // Thrown directly, since there is no text yet whose node could give a position; the start of
    // the file stands in for it.
    if (!in) throw LessonError(lessonFile.string(), 1, 1, "cannot read the lesson file");
    std::stringstream text;
    text << in.rdbuf();
    return BuildText(text.str(), lessonFile.string(), pack);
}

// Gives a copy, so callers may change the list; the one that the error message in Run uses stays
// as it is.
std::vector<std::string> LessonBuilder::KindNames() {
    return LessonBuild::KindOrder();
}

// An unknown kind gives an empty name instead of an error, so a caller has to test for it.
// JournalRows asks for a kind that is in the table.
std::string LessonBuilder::SceneOf(const std::string& kind) {
    auto found = LessonBuild::Kinds().find(kind);
    return found == LessonBuild::Kinds().end() ? "" : found->second.scene;
}

}  // namespace talvo
