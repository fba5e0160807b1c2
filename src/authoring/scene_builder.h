#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "authoring/json_field_reader.h"

namespace talvo {

class Component;
class Node;
struct Binding;
class ProblemList;
class World;
struct ComponentType;
struct PackData;

/// Builds the node tree of one scene or template file into a World, in two passes: first the
/// nodes, components and plain fields, then the node and component paths and the bindings,
/// so a field may name a node written further down the file.
///
/// A path names a node by its names ("Answers/Answer1"). It is looked up from the node that
/// holds the field outwards: among that node's descendants, then its parent's, and so on up
/// to the top nodes of the file; the first match wins. "/A/B" looks among the top nodes only,
/// "." is the node itself.
class SceneBuilder : public ReferenceSink {
  public:
    /// The nodes one scene or template file may make, its templates' nodes included: far above
    /// any real scene (the demo's largest holds 162), so a huge file is refused, not played slowly.
    static constexpr std::size_t kMaxNodes = 5'000;

    /// The node and every node below it.
    static std::size_t CountNodes(const Node& node);

    SceneBuilder(World& world, PackData& pack, const std::string& file, ProblemList& problems);
    ~SceneBuilder() override;

    /// Builds the scene's top nodes under `holder`, or (null) at the top of the scene the
    /// world is building.
    void BuildScene(const nlohmann::json& doc, Node* holder);
    /// Builds a template's root node as a detached tree.
    std::unique_ptr<Node> BuildTemplate(const nlohmann::json& doc);

    void RecordRef(FieldRef field, const std::string& id, const std::string& where) override;
    void NodeRef(FieldRef field, const std::string& path, const std::string& where) override;
    void Bindings(Event& event, const nlohmann::json& list, const std::string& where) override;

  private:
    struct PendingRef {
        FieldRef field;
        std::string path;
        Node* from;
        std::string where;
    };
    struct PendingEvent {
        Event* event;
        const nlohmann::json* list;
        Node* from;
        std::string where;
    };
    struct BuiltComponent {
        Component* component;
        const ComponentType* type;
        std::string where;
    };

    /// Counts `count` nodes against the budget; false (told once) when they don't fit.
    bool TakeNodes(std::size_t count, const std::string& where);
    Node* BuildNode(const nlohmann::json& nodeJson, Node* parent, const std::string& where, int depth);
    /// Where a node being filled in comes from: made fresh, or copied from a template (an
    /// instance, or a node inside one that overrides change), whose components are patched.
    enum class Origin { Fresh, FromTemplate };
    void ApplyNode(Node& node, const nlohmann::json& nodeJson, const std::string& where, Origin origin,
                   int depth);
    void ApplyComponents(Node& node, const nlohmann::json& list, const std::string& where, Origin origin);
    void ReadComponent(Node& node, Component& component, const ComponentType& type,
                       const nlohmann::json& nodeJson, const std::string& where, bool byComponent);
    void ApplyOverrides(Node& instance, const std::string& templatePath, const nlohmann::json& overrides,
                        const std::string& where, int depth);
    void Finish();
    void ResolveRef(const PendingRef& ref);
    void BuildBinding(Event& event, const nlohmann::json& nodeJson, Node* from, const std::string& where);
    // The steps of one binding; each false (with its problem told) when the binding is left out.
    bool FindBindingTarget(const nlohmann::json& nodeJson, Node* from, const std::string& where,
                           Binding& binding);
    bool ReadArgSource(const nlohmann::json& nodeJson, const std::string& where, Binding& binding);
    bool ReadBindingArg(Binding& binding, const nlohmann::json* given, Node* from, const std::string& where);
    bool ReadStaticArg(Binding& binding, const nlohmann::json& arg, Node* from, const std::string& at);
    bool ReadRecordArg(Binding& binding, const nlohmann::json& arg, const std::string& at);
    bool ReadAssetArg(Binding& binding, const std::string& path, const std::string& at);
    bool ReadComponentArg(Binding& binding, const nlohmann::json& arg, Node* from, const std::string& at);
    Node* ResolvePath(const std::string& path, Node* from) const;
    Component* FindComponent(Node& node, const std::string& typeName, int index) const;

    World& world_;
    PackData& pack_;
    const std::string& file_;
    ProblemList& problems_;
    std::unique_ptr<JsonFieldReader> reader_;
    Node* holder_ = nullptr;
    std::vector<Node*> tops_;
    Node* current_ = nullptr;  // the node whose component is being read
    std::vector<PendingRef> refs_;
    std::vector<PendingEvent> events_;
    std::vector<BuiltComponent> built_;
    std::size_t nodes_ = 0;
    bool overBudget_ = false;
};

}  // namespace talvo
