#pragma once

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/type_registry.h"

namespace talvo {

class Node;
class ProblemList;
struct PackData;

/// Walks every flow record the way the game plays it (repeat counters reset at the flow's
/// start, raised as each scene is left) and warns about each content list a flow reaches that
/// cannot serve it: no row for the flow's category and index, a list shorter than the counter,
/// a null entry. Managers are found by their types' declared selection tables, so no activity
/// needs code of its own here.
class FlowContentCheck {
  public:
    /// Notes the managers of one built scene (their tables and how long each named list is).
    void AddScene(const std::string& sceneName, const std::string& file, const Node& root,
                  const TypeRegistry& types);
    /// Notes the repeat counters the pack's flow controller keeps, when `root` (a built
    /// template) holds the controller; without one the controller's own list counts.
    void AddTemplate(const Node& root);
    /// Warns, once per scene file and field, about what the pack's flows reach and miss, and
    /// about a flow scene whose manager picks its content by a counter the controller does not
    /// keep (each appearance would replay the first one's content).
    void Check(const PackData& pack, ProblemList& problems) const;

  private:
    /// What a named field held: its length and which entries are null (a single reference
    /// counts as a list of one).
    struct FieldContent {
        std::size_t size = 0;
        std::vector<bool> isNull;
    };
    /// A record field (or list of records) a flow's named content may stand in for.
    struct ContentField {
        bool (*accepts)(const Record*) = nullptr;
        const std::type_info* type = nullptr;
    };
    struct Manager {
        std::string typeName;
        std::string where;
        std::vector<NamedTable> tables;
        std::map<std::string, FieldContent> fields;
        // The lists its selection tables name or, without tables, every record field it has.
        std::map<std::string, ContentField> contentFields;
        std::set<std::string> wholeLists;  // lists of items, which take a ScriptableContentList
    };
    struct Scene {
        std::string file;
        std::vector<Manager> managers;
    };

    /// What a scene's managers read in place of their table's choice, where they read none of
    /// `named`'s kind; empty where one reads it.
    static std::string UnreadNamed(const PackData& pack, const Scene& scene, const Record& named);
    static bool PicksByCounter(const Scene& scene);
    void AddNode(Scene& scene, const Node& node, const std::string& path, const TypeRegistry& types);

    std::map<std::string, Scene> scenes_;
    std::vector<std::string> counted_;  // the controller's scenesInDisctionary
    bool controllerFound_ = false;
};

}  // namespace talvo
