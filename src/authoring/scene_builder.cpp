/*
 * Builds a scene's or a template's node tree from parsed JSON, and reports faults to the problem
 * list under JSON paths while it goes on with what can still be built. Nodes and components are
 * made in a first pass down the document, with ApplyNode and BuildNode calling each other for
 * children. Node references and event bindings met on the way are queued with the node they start
 * from, since they may name nodes further down. Finish then resolves the queues and runs the
 * component rules last. The queues hold pointers into the document and the built components, so
 * both must stay in place until Finish returns.
 */
#include "authoring/scene_builder.h"

#include <nlohmann/json.hpp>

#include "authoring/authoring_rules.h"
#include "authoring/json_text.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {

using json = nlohmann::json;

namespace {

// The deepest nesting of nodes within one document; BuildNode and ApplyNode recurse once per
// level, so this also bounds the stack. Top nodes count as 1, so a node at 64 is built and its
// children, at 65, are refused.
constexpr int kMaxDepth = 64;
// Templates instancing templates: a chain deeper than this is a fault, not a design (the demo's go
// two deep), and building it would nest as deep on the stack.
constexpr std::size_t kMaxTemplateDepth = 16;

// Goes through a JSON string so that a name or path is worded in messages the same way as a value
// taken from the document.
std::string Quote(const std::string& text) {
    return JsonFieldReader::Describe(json(text));
}

// Cuts at each slash and refuses empty parts: "a/b" gives "a" and "b", while "", "/a", "a/" and
// "a//b" give false. On true there is at least one part, which ResolvePath relies on when it reads
// parts[0]. On false, parts may hold the pieces before the empty one.
bool SplitPath(const std::string& path, std::vector<std::string>& parts) {
    parts.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return false;
        parts.push_back(std::move(part));
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Walks down by child name from parts[first]; with no parts left it returns the node it was given.
// At each level the first live child of that name is taken and there is no going back: with two
// children "A" of which just the second has "B", "A/B" gives null.
Node* Below(Node* node, const std::vector<std::string>& parts, std::size_t first) {
    for (std::size_t i = first; node && i < parts.size(); ++i) {
        Node* next = nullptr;
        for (auto& child : node->Children())
            if (child->name() == parts[i] && !child->IsDestroyPending()) {
                next = child.get();
                break;
            }
        node = next;
    }
    return node;
}

// The wording completes "expected ..." messages, so it names what the author has to write in the
// file, such as a path, and not the C++ type that is stored.
const char* ArgKindText(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::String:
            return "a text";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Record:
            return "a record id";
        case ArgKind::AudioClip:
            return "a sound path in the pack";
        case ArgKind::Sprite:
            return "an image path in the pack";
        case ArgKind::Component:
            return "the path of a node with the component";
    }
    return "a value";
}

// A line break or tab in a name splits the lines a recording or a learner script names it in.
void CheckName(const std::string& name, const std::string& file, const std::string& where,
               ProblemList& problems) {
    // Unsigned, because where char is signed the bytes of a UTF-8 letter such as "é" (0xC3 0xA9)
    // would be negative and pass for control characters. The first hit returns, so a name gets one
    // warning however many such characters it has, and it is still used as written.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            return problems.Warning(file, where, "a name without control characters (line breaks, tabs)",
                                    Quote(name));
}

// Tells each unknown key by itself, with the list of those allowed, so a misspelt key does not go
// unnoticed. The callers here go on whatever it returns: an unknown key is reported, and the known
// ones beside it still take effect.
bool CheckKeys(const json& nodeJson, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& where, const char* what, ProblemList& problems) {
    bool ok = true;
    for (auto& [key, value] : nodeJson.items()) {
        bool known = false;
        for (const char* a : allowed)
            if (key == a) known = true;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        problems.Error(file, where + "/" + PointerToken(key),
                       std::string("a key of ") + what + " (" + list + ")", Quote(key));
        ok = false;
    }
    return ok;
}

}  // namespace

// The builder hands itself to the reader, which reads plain values into fields on its own and
// passes record references, node references and bindings back through RecordRef, NodeRef and
// Bindings.
SceneBuilder::SceneBuilder(World& world, PackData& pack, const std::string& file, ProblemList& problems)
    : world_(world), pack_(pack), file_(file), problems_(problems) {
    reader_ = std::make_unique<JsonFieldReader>(file_, problems_, *pack_.assets, pack_.records,
                                                &world_.types(), *this);
}

SceneBuilder::~SceneBuilder() = default;

// The holder is the parent of the scene's top nodes but no part of any path: ResolvePath stops
// below it when climbing. A document without a usable "nodes" array is reported and nothing is
// built.
void SceneBuilder::BuildScene(const json& doc, Node* holder) {
    holder_ = holder;
    if (!doc.is_object())
        return problems_.Error(file_, "", "an object with the scene's nodes", JsonFieldReader::Describe(doc));
    CheckKeys(doc, {"scene", "nodes"}, file_, "", "a scene", problems_);
    auto nodes = doc.find("nodes");
    if (nodes == doc.end()) return problems_.Error(file_, "/nodes", "an array of nodes", "nothing");
    if (!nodes->is_array())
        return problems_.Error(file_, "/nodes", "an array of nodes", JsonFieldReader::Describe(*nodes));
    // A top node that was refused gives null and is kept out of tops_, so no path can lead to it.
    // The others keep the index they have in the file for their messages, as in "/nodes/2".
    for (std::size_t i = 0; i < nodes->size(); ++i)
        if (Node* top = BuildNode((*nodes)[i], holder, "/nodes/" + std::to_string(i), 1))
            tops_.push_back(top);
    // Has to wait until the last top node is in tops_, or a reference from the first to the last
    // would not be found.
    Finish();
}

// Returns a node even for a broken document, so the caller need not test for null; the problem
// list tells whether it was sound. The root is made detached, without a parent, for instances to
// be copied from.
std::unique_ptr<Node> SceneBuilder::BuildTemplate(const json& doc) {
    if (!doc.is_object()) {
        problems_.Error(file_, "", "an object: the template's root node", JsonFieldReader::Describe(doc));
        return world_.MakeDetachedNode("(broken template)");
    }
    // A missing name is reported, yet the root gets a placeholder name and is built on, so that
    // problems further down are found in the same run.
    std::string name = "(unnamed)";
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) {
        name = it->get<std::string>();
        CheckName(name, file_, "/name", problems_);
    } else
        problems_.Error(file_, "/name", "the root node's name",
                        it == doc.end() ? "nothing" : JsonFieldReader::Describe(*it));
    if (doc.contains("template"))
        problems_.Error(file_, "/template", "a plain root node (a template's root can't be an instance)",
                        JsonFieldReader::Describe(doc["template"]));
    auto root = world_.MakeDetachedNode(name);
    TakeNodes(1, "");  // the root counts, and is always made
    // The root is the single top node of a template, so an absolute path inside it starts with the
    // root's name: "/Panel/Title" for a root called "Panel".
    tops_.push_back(root.get());
    ApplyNode(*root, doc, "", Origin::Fresh, 1);
    Finish();
    return root;
}

// Makes a plain node, or an instance when a "template" key is there, and fills it from the same
// object. Null means that nothing was made for this entry; the caller carries on with the next
// sibling.
Node* SceneBuilder::BuildNode(const json& nodeJson, Node* parent, const std::string& where, int depth) {
    if (!nodeJson.is_object()) {
        problems_.Error(file_, where, "a node object", JsonFieldReader::Describe(nodeJson));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        problems_.Error(file_, where, "nodes at most " + std::to_string(kMaxDepth) + " deep",
                        "a deeper node");
        return nullptr;
    }
    auto templ = nodeJson.find("template");
    if (templ == nodeJson.end()) {
        std::string name = "(unnamed)";
        if (auto it = nodeJson.find("name"); it != nodeJson.end() && it->is_string()) {
            name = it->get<std::string>();
            CheckName(name, file_, where + "/name", problems_);
        } else
            problems_.Error(file_, where + "/name", "the node's name",
                            it == nodeJson.end() ? "nothing" : JsonFieldReader::Describe(*it));
        // The budget is asked before the node is created, so a refused node leaves nothing behind
        // in the world, and its children are never visited.
        if (!TakeNodes(1, where)) return nullptr;
        Node& node = world_.CreateNode(name, parent);
        ApplyNode(node, nodeJson, where, Origin::Fresh, depth);
        return &node;
    }

    if (!templ->is_string()) {
        problems_.Error(file_, where + "/template", "a template's resource path",
                        JsonFieldReader::Describe(*templ));
        return nullptr;
    }
    const std::string& path = templ->get_ref<const std::string&>();
    // The checks from here on run before FindTemplate, so that a path which is unknown, refused,
    // in a cycle or nested too deep is turned away before the template is asked for.
    if (!pack_.templates.count(path)) {
        // Its folder could not be read, which is already told once.
        for (auto& prefix : pack_.unreadableTemplates)
            if (prefix.empty() || path == prefix || path.rfind(prefix + "/", 0) == 0) return nullptr;
        problems_.Error(file_, where + "/template", "the resource path of a file in templates/",
                        Quote(path) + " (no such template)");
        return nullptr;
    }
    if (pack_.refusedTemplates.count(path)) return nullptr;  // past the pack's budget, told once
    // Catches a cycle: while A is in progress and holds B, an instance of A inside B finds A in
    // this set. Without this the templates would go on instancing each other.
    if (pack_.templatesInProgress.count(path)) {
        problems_.Error(file_, where + "/template", "a template that does not hold itself", Quote(path));
        return nullptr;
    }
    // With 16 templates in progress the next one would be the 17th, which is why the message adds
    // one to the size.
    if (pack_.templatesInProgress.size() >= kMaxTemplateDepth) {
        problems_.Error(file_, where + "/template",
                        "templates nested at most " + std::to_string(kMaxTemplateDepth) +
                            " deep (each instancing the next)",
                        Quote(path) + ", " + std::to_string(pack_.templatesInProgress.size() + 1) + " deep");
        return nullptr;
    }
    const Node* original = world_.FindTemplate(path);
    // The whole template is charged at once, before it is copied: an instance of a 40-node
    // template takes 40 from the budget or is not made at all. A null template ends here without a
    // message from this builder.
    if (!original || !TakeNodes(CountNodes(*original), where)) return nullptr;
    Node* node = world_.Instantiate(*original, parent);
    // First the instance's own keys, then the overrides. As overrides find nodes by name, they see
    // the children that "children" has just added, as well as those from the template.
    ApplyNode(*node, nodeJson, where, Origin::FromTemplate, depth);
    if (auto it = nodeJson.find("overrides"); it != nodeJson.end())
        ApplyOverrides(*node, path, *it, where + "/overrides", depth);
    return node;
}

// Counts the node itself and everything below it: a root with two children, one of which has a
// child, gives 4.
std::size_t SceneBuilder::CountNodes(const Node& node) {
    std::size_t count = 1;
    for (auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

// Charges nodes to this builder's budget, all of them or none. Once a request has failed, each
// later one fails too, even if it would fit: with 3 left, an instance of 5 is refused, and so is
// the single node after it. BuildTemplate ignores the result for its root.
bool SceneBuilder::TakeNodes(std::size_t count, const std::string& where) {
    if (!overBudget_ && nodes_ + count <= kMaxNodes) {
        nodes_ += count;
        return true;
    }
    // Told once; the nodes from here on are left out, so a huge file costs no more than the budget.
    if (!overBudget_)
        problems_.Error(
            file_, where,
            "at most " + std::to_string(kMaxNodes) +
                " nodes in a scene or template, its templates' nodes included",
            std::to_string(nodes_ + count) + " nodes with this one (it and the rest are left out)");
    overBudget_ = true;
    return false;
}

// Applies one object's keys to a node that already exists; the caller has made it and charged it
// to the budget. The origin decides whether components are added or patched. Keys that are absent
// leave the node as it is, which is what lets an instance state just its differences.
void SceneBuilder::ApplyNode(Node& node, const json& nodeJson, const std::string& where, Origin origin,
                             int depth) {
    const bool instance = origin == Origin::FromTemplate;
    if (instance)
        CheckKeys(nodeJson,
                  {"template", "name", "tag", "active", "rect", "components", "children", "overrides"}, file_,
                  where, "a template instance", problems_);
    else
        CheckKeys(nodeJson, {"name", "tag", "active", "rect", "components", "children"}, file_, where,
                  "a node", problems_);
    // A fresh node got its name when it was created, so the name is read here for instances and
    // override targets alone, where it replaces the template's.
    if (instance)
        if (auto it = nodeJson.find("name"); it != nodeJson.end()) {
            if (it->is_string()) {
                node.SetName(it->get<std::string>());
                CheckName(node.name(), file_, where + "/name", problems_);
            } else
                problems_.Error(file_, where + "/name", "the node's name", JsonFieldReader::Describe(*it));
        }
    if (auto it = nodeJson.find("tag"); it != nodeJson.end()) {
        if (it->is_string())
            node.SetTag(it->get<std::string>());
        else
            problems_.Error(file_, where + "/tag", "a tag", JsonFieldReader::Describe(*it));
    }
    if (auto it = nodeJson.find("active"); it != nodeJson.end()) {
        if (it->is_boolean())
            node.SetActive(it->get<bool>());
        else
            problems_.Error(file_, where + "/active", "true or false", JsonFieldReader::Describe(*it));
    }
    if (auto it = nodeJson.find("rect"); it != nodeJson.end()) {
        RectTransform* rect = &node.rect();
        reader_->ReadObject(
            *it, [rect](FieldVisitor& v) { WalkFields(*rect, v); }, "rect", where + "/rect");
    }
    if (auto it = nodeJson.find("components"); it != nodeJson.end())
        ApplyComponents(node, *it, where + "/components", origin);
    if (auto it = nodeJson.find("children"); it != nodeJson.end()) {
        if (!it->is_array()) {
            problems_.Error(file_, where + "/children", "an array of nodes", JsonFieldReader::Describe(*it));
        } else {
            // Children are added after those the node already has, so an instance can extend its
            // template but not replace its children by this key. Each is a node of its own and may
            // again be an instance.
            for (std::size_t i = 0; i < it->size(); ++i)
                BuildNode((*it)[i], &node, where + "/children/" + std::to_string(i), depth + 1);
        }
    }
}

// On a fresh node each entry adds a component, so two entries of one type give two. On an instance
// an entry patches the component of that type if there is one, and adds it otherwise. A faulty
// entry is skipped and the rest are still read.
void SceneBuilder::ApplyComponents(Node& node, const json& list, const std::string& where, Origin origin) {
    const bool patch = origin == Origin::FromTemplate;
    if (!list.is_array())
        return problems_.Error(file_, where, "an array of components", JsonFieldReader::Describe(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& nodeJson = list[i];
        std::string at = where + "/" + std::to_string(i);
        if (!nodeJson.is_object()) {
            problems_.Error(file_, at, "a component object", JsonFieldReader::Describe(nodeJson));
            continue;
        }
        // "component" names the type where the type has a field called "type" itself (Image).
        bool byComponent = nodeJson.contains("component");
        const char* typeKey = byComponent ? "component" : "type";
        auto typeIt = nodeJson.find(typeKey);
        if (typeIt == nodeJson.end() || !typeIt->is_string()) {
            problems_.Error(file_, at + "/" + typeKey, "the name of a component type",
                            typeIt == nodeJson.end() ? "nothing" : JsonFieldReader::Describe(*typeIt));
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = world_.types().Find(typeName);
        if (!type) {
            problems_.Error(file_, at + "/" + typeKey, "a registered component type", Quote(typeName));
            continue;
        }
        // -1 stands for "no index written", which is kept apart from a written 0: both look for
        // the first component of the type, but a missing one is an error for the written 0 and is
        // added when nothing was written.
        int index = -1;
        if (auto it = nodeJson.find("index"); it != nodeJson.end()) {
            if (!patch || !it->is_number_unsigned()) {
                problems_.Error(
                    file_, at + "/index",
                    patch ? "a whole number from 0" : "no index (only instances patch components)",
                    JsonFieldReader::Describe(*it));
                continue;
            }
            index = it->get<int>();
        }
        Component* component = nullptr;
        if (patch) component = FindComponent(node, typeName, index < 0 ? 0 : index);
        // An index asks for a component that must be there. On an instance with one Image, index 1
        // is told as an error; adding a second Image instead would hide a template that has
        // changed.
        if (!component && index >= 0) {
            problems_.Error(file_, at + "/index", "the index of a " + typeName + " on this instance",
                            std::to_string(index) + " (it has fewer)");
            continue;
        }
        if (!component) component = &node.AddComponent(world_.types().Create(typeName));
        ReadComponent(node, *component, *type, nodeJson, at, byComponent);
    }
}

void SceneBuilder::ReadComponent(Node& node, Component& component, const ComponentType& type,
                                 const json& nodeJson, const std::string& where, bool byComponent) {
    // NodeRef and Bindings are not told which node a field belongs to, so they take it from
    // current_. It must be set for as long as the reader walks this component, and is cleared
    // after it.
    current_ = &node;
    if (auto it = nodeJson.find("enabled"); it != nodeJson.end()) {
        if (it->is_boolean())
            component.SetEnabled(it->get<bool>());
        else
            problems_.Error(file_, where + "/enabled", "true or false", JsonFieldReader::Describe(*it));
    }
    auto walk = type.walk;
    Component* c = &component;
    auto fields = [walk, c](FieldVisitor& v) { walk(*c, v); };
    // The keys listed last are not fields of the component. With "component" naming the type,
    // "type" stays out of the list, so that a type with a field of that name has it read as a
    // field.
    if (byComponent)
        reader_->ReadObject(nodeJson, fields, type.name, where, {"component", "enabled", "index"});
    else
        reader_->ReadObject(nodeJson, fields, type.name, where, {"type", "enabled", "index"});
    // The rules wait for Finish because references and bindings are still unset at this point.
    built_.push_back({&component, &type, where});
    current_ = nullptr;
}

// Each key is a node path below the instance, with "" or "." for the instance itself. Changes are
// applied one after another, in the sorted key order nlohmann::json keeps, to the tree as the
// earlier ones left it: once "A" has renamed its node to "B", its child is reached as "B/C".
void SceneBuilder::ApplyOverrides(Node& instance, const std::string& templatePath, const json& overrides,
                                  const std::string& where, int depth) {
    if (!overrides.is_object())
        return problems_.Error(file_, where, "an object: node path -> changes",
                               JsonFieldReader::Describe(overrides));
    for (auto& [path, change] : overrides.items()) {
        std::string at = where + "/" + PointerToken(path);
        Node* target = &instance;
        if (!path.empty() && path != ".") {
            std::vector<std::string> parts;
            target = SplitPath(path, parts) ? Below(&instance, parts, 0) : nullptr;
        }
        if (!target) {
            problems_.Error(file_, at, "the path of a node inside " + templatePath,
                            Quote(path) + " (no such node)");
            continue;
        }
        if (!change.is_object()) {
            problems_.Error(file_, at, "an object of changes", JsonFieldReader::Describe(change));
            continue;
        }
        // The target came with the template, so its components are patched and not added twice.
        ApplyNode(*target, change, at, Origin::FromTemplate, depth + 1);
        // ApplyNode accepts these two keys because a real instance has them, but does nothing with
        // them itself; without this check they would be dropped in silence here.
        if (change.contains("template") || change.contains("overrides"))
            problems_.Error(file_, at, "changes to the node (no template, no nested overrides)",
                            "an instance");
    }
}

// Sets the field at once, unlike a node reference. With an unknown id or a record of a type the
// field does not accept, the problem is told and the field is left untouched.
void SceneBuilder::RecordRef(FieldRef field, const std::string& id, const std::string& where) {
    // Every record is read before any scene is built, so ids resolve at once.
    const Record* target = pack_.FindRecord(id);
    if (!target)
        return problems_.Error(file_, where, reader_->Expected(field),
                               Quote(id) + " (no record has this id)");
    if (!field.ops->acceptsRecord(target)) {
        const RecordType* actual = pack_.records.TypeOf(*target);
        return problems_.Error(
            file_, where, reader_->Expected(field),
            Quote(id) + ", a " + (actual ? actual->name : std::string("foreign")) + " record");
    }
    field.ops->setPtr(field.ptr, const_cast<Record*>(target));
}

// Queued, not resolved: the node may stand later in the file. The starting node goes with it,
// because a relative path is searched from there.
void SceneBuilder::NodeRef(FieldRef field, const std::string& path, const std::string& where) {
    refs_.push_back({field, path, current_, where});
}

void SceneBuilder::Bindings(Event& event, const json& list, const std::string& where) {
    // Authored bindings replace the ones an instance brought from its template.
    event.Bindings().clear();
    // Only the list's address is kept, so the JSON must outlive Finish. The targets are looked up
    // there, once the whole tree stands.
    events_.push_back({&event, &list, current_, where});
}

// A relative path is tried below the starting node, then below each of its ancestors, and last
// from the top nodes; the nearest match wins. From "Button" in "Canvas/Panel", the path
// "Panel/Title" fails below Button and below Panel and is found below Canvas. A leading slash
// skips the climb, and "." is the starting node itself.
Node* SceneBuilder::ResolvePath(const std::string& path, Node* from) const {
    if (path == ".") return from;
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    if (!SplitPath(absolute ? path.substr(1) : path, parts)) return nullptr;
    if (!absolute)
        for (Node* n = from; n && n != holder_; n = n->parent())
            if (Node* found = Below(n, parts, 0)) return found;
    // Here the first part names the top node itself, so the walk starts at the second; "/Canvas"
    // alone gives the top node. If several tops share a name, the next is tried when the path does
    // not exist below the first.
    for (Node* top : tops_)
        if (top->name() == parts[0])
            if (Node* found = Below(top, parts, 1)) return found;
    return nullptr;
}

Component* SceneBuilder::FindComponent(Node& node, const std::string& typeName, int index) const {
    for (auto& c : node.Components()) {
        if (c->IsDestroyPending()) continue;
        const ComponentType* type = world_.types().TypeOf(*c);
        // The index counts down on components of the wanted type alone, since && skips the
        // decrement for the others: in Image, Text, Image, index 1 gives the third component.
        if (type && type->name == typeName && index-- == 0) return c.get();
    }
    return nullptr;
}

// A node field takes the node itself. Any other field takes the first live component on that node
// which it accepts, so with two that fit, their order on the node decides. On failure the field is
// not set.
void SceneBuilder::ResolveRef(const PendingRef& ref) {
    Node* node = ResolvePath(ref.path, ref.from);
    if (!node)
        return problems_.Error(file_, ref.where, reader_->Expected(ref.field),
                               Quote(ref.path) + " (no such node)");
    if (ref.field.kind == FieldKind::NodeRef) return ref.field.ops->setPtr(ref.field.ptr, node);
    for (auto& c : node->Components())
        if (!c->IsDestroyPending() && ref.field.ops->acceptsComponent(c.get()))
            return ref.field.ops->setPtr(ref.field.ptr, c.get());
    problems_.Error(file_, ref.where, reader_->Expected(ref.field), Quote(ref.path) + ", a node without one");
}

void SceneBuilder::BuildBinding(Event& event, const json& nodeJson, Node* from, const std::string& where) {
    if (!nodeJson.is_object())
        return problems_.Error(file_, where, "a binding {target, type, method, arg}",
                               JsonFieldReader::Describe(nodeJson));
    CheckKeys(nodeJson, {"target", "type", "method", "arg", "source"}, file_, where, "a binding", problems_);
    Binding binding;
    // The order matters: ReadArgSource and the argument readers dereference binding.method, which
    // FindBindingTarget sets when it succeeds. A binding that fails at any step is not added to
    // the event, and its siblings are still built.
    if (!FindBindingTarget(nodeJson, from, where, binding) || !ReadArgSource(nodeJson, where, binding))
        return;
    auto argIt = nodeJson.find("arg");
    // An arg of null counts as no arg at all, so it suits a method that takes none.
    const json* arg = argIt != nodeJson.end() && !argIt->is_null() ? &*argIt : nullptr;
    if (ReadBindingArg(binding, arg, from, where)) event.AddBinding(std::move(binding));
}

// Finds the component and method to call. With a "type" the first component of that type is taken
// and must have the method; without one, the first component on the node whose type has the method
// is taken. The binding is filled in at the very end, so a failure leaves it as it was.
bool SceneBuilder::FindBindingTarget(const json& nodeJson, Node* from, const std::string& where,
                                     Binding& binding) {
    auto fail = [&](const std::string& at, const std::string& expected, const std::string& found) {
        problems_.Error(file_, where + at, expected, found);
        return false;
    };
    auto targetIt = nodeJson.find("target");
    if (targetIt == nodeJson.end() || !targetIt->is_string())
        return fail("/target", "the path of the node to call",
                    targetIt == nodeJson.end() ? "nothing" : JsonFieldReader::Describe(*targetIt));
    auto methodIt = nodeJson.find("method");
    if (methodIt == nodeJson.end() || !methodIt->is_string())
        return fail("/method", "the name of a method",
                    methodIt == nodeJson.end() ? "nothing" : JsonFieldReader::Describe(*methodIt));
    const std::string& targetPath = targetIt->get_ref<const std::string&>();
    const std::string& methodName = methodIt->get_ref<const std::string&>();
    Node* node = ResolvePath(targetPath, from);
    if (!node) return fail("/target", "the path of the node to call", Quote(targetPath) + " (no such node)");

    Component* target = nullptr;
    const ComponentType* type = nullptr;
    if (auto typeIt = nodeJson.find("type"); typeIt != nodeJson.end()) {
        // The string test comes first because get would throw on any other kind of value.
        if (!typeIt->is_string() || !(type = world_.types().Find(typeIt->get<std::string>())))
            return fail("/type", "a registered component type", JsonFieldReader::Describe(*typeIt));
        target = FindComponent(*node, type->name, 0);
        if (!target)
            return fail("/type", "a component that node " + Quote(targetPath) + " has", Quote(type->name));
    } else {
        for (auto& c : node->Components()) {
            const ComponentType* t = world_.types().TypeOf(*c);
            if (t && t->FindMethod(methodName)) {
                target = c.get();
                type = t;
                break;
            }
        }
        if (!target)
            return fail("/method", "a method of a component on " + Quote(targetPath),
                        Quote(methodName) + " (no component there has it)");
    }
    // Can miss when the type was named in the file; without a name, the component was chosen for
    // having this method.
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) {
        std::string names;
        for (auto& m : type->methods) names += (names.empty() ? "" : ", ") + m.name;
        return fail("/method", "a method of " + type->name + " (" + (names.empty() ? "none" : names) + ")",
                    Quote(methodName));
    }
    binding.target = target;
    binding.method = method;
    return true;
}

bool SceneBuilder::ReadArgSource(const json& nodeJson, const std::string& where, Binding& binding) {
    const MethodInfo& method = *binding.method;
    if (auto it = nodeJson.find("source"); it != nodeJson.end()) {
        // A source that is not a string becomes "" and so ends in the same error as an unknown
        // word. With no "source" key the binding keeps the source it was created with.
        std::string source = it->is_string() ? it->get<std::string>() : "";
        if (source == "static") {
            binding.source = ArgSource::Static;
        } else if (source == "sender") {
            binding.source = ArgSource::Sender;
        } else if (source == "dynamic") {
            binding.source = ArgSource::Dynamic;
        } else {
            problems_.Error(file_, where + "/source", "one of \"static\", \"sender\", \"dynamic\"",
                            JsonFieldReader::Describe(*it));
            return false;
        }
    }
    // The sender is passed as a component, so the method has to take one. An event's own value can
    // be a text, a number or a flag, which is what the dynamic check below allows.
    if (binding.source == ArgSource::Sender && method.arg != ArgKind::Component) {
        problems_.Error(file_, where + "/source",
                        std::string("\"static\": ") + method.name + " takes " + ArgKindText(method.arg),
                        "\"sender\"");
        return false;
    }
    if (binding.source == ArgSource::Dynamic && method.arg != ArgKind::String && method.arg != ArgKind::Int &&
        method.arg != ArgKind::Float && method.arg != ArgKind::Bool) {
        problems_.Error(file_, where + "/source",
                        std::string("a method taking a text, number or flag for \"dynamic\"; ") +
                            method.name + " takes " + ArgKindText(method.arg),
                        "\"dynamic\"");
        return false;
    }
    return true;
}

// Decides whether an argument is wanted at all before reading it. True means that the binding may
// be added, false that it is dropped with its problem told.
bool SceneBuilder::ReadBindingArg(Binding& binding, const json* given, Node* from, const std::string& where) {
    const MethodInfo& method = *binding.method;
    if (binding.source != ArgSource::Static) {
        // The call's argument comes with the event; one written here is a fault, yet the call stands.
        if (given)
            problems_.Error(file_, where + "/arg", "no arg with this source",
                            JsonFieldReader::Describe(*given));
        return true;
    }
    std::string at = where + "/arg";
    if (method.arg == ArgKind::None) {
        if (!given) return true;
        problems_.Error(file_, at, "no arg: " + method.name + " takes none",
                        JsonFieldReader::Describe(*given));
        return false;
    }
    if (!given) {
        problems_.Error(file_, at, std::string(ArgKindText(method.arg)), "nothing");
        return false;
    }
    json arg = *given;
    // {"record": id}, {"clip": path}, {"sprite": path} and {"component": path} say the kind aloud.
    if (arg.is_object() && arg.size() == 1) {
        // The key is taken off and added to the path in messages, as in "/arg/clip". How the inner
        // value is read depends on the method's argument kind, not on the key.
        const char* keys[] = {"record", "clip", "sprite", "component"};
        for (const char* k : keys)
            if (arg.contains(k)) {
                json inner = arg[k];
                arg = inner;
                at += std::string("/") + k;
            }
    }
    return ReadStaticArg(binding, arg, from, at);
}

// Stores the value in the very type the method takes, without conversion between kinds: 5.0 is no
// whole number and "5" is no number. Values needing a lookup in the pack or the tree go on to the
// helpers below once they are known to be strings.
bool SceneBuilder::ReadStaticArg(Binding& binding, const json& arg, Node* from, const std::string& at) {
    const MethodInfo& method = *binding.method;
    auto mismatch = [&] {
        problems_.Error(file_, at, ArgKindText(method.arg), JsonFieldReader::Describe(arg));
        return false;
    };
    switch (method.arg) {
        case ArgKind::String:
            if (!arg.is_string()) return mismatch();
            binding.arg = arg.get<std::string>();
            return true;
        case ArgKind::Int: {
            if (!arg.is_number_integer()) return mismatch();
            auto n = arg.get<std::int64_t>();
            // Unsigned values are compared as such, because a huge one can turn negative in n:
            // 18446744073709551615 would become -1 and pass the signed test. 3000000000 is refused
            // too, being above 2147483647.
            if (arg.is_number_unsigned() ? arg.get<std::uint64_t>() > INT32_MAX
                                         : (n > INT32_MAX || n < INT32_MIN))
                return mismatch();
            binding.arg = static_cast<int>(n);
            return true;
        }
        case ArgKind::Float: {
            if (!arg.is_number()) return mismatch();
            double d = arg.get<double>();
            // Keeps the cast below within what a float can hold, about 3.4e38; casting 1e39 would
            // be undefined. Written as a negated range, the test would also turn away a NaN.
            if (!(d >= -3.0e38 && d <= 3.0e38)) return mismatch();
            binding.arg = static_cast<float>(d);
            return true;
        }
        case ArgKind::Bool:
            if (!arg.is_boolean()) return mismatch();
            binding.arg = arg.get<bool>();
            return true;
        case ArgKind::Record:
            if (!arg.is_string()) return mismatch();
            return ReadRecordArg(binding, arg, at);
        case ArgKind::AudioClip:
        case ArgKind::Sprite:
            if (!arg.is_string()) return mismatch();
            return ReadAssetArg(binding, arg.get_ref<const std::string&>(), at);
        case ArgKind::Component:
            if (!arg.is_string()) return mismatch();
            return ReadComponentArg(binding, arg, from, at);
        // ReadBindingArg has already dealt with methods that take no argument; the case is here to
        // keep the switch complete.
        case ArgKind::None:
            break;
    }
    return true;
}

bool SceneBuilder::ReadRecordArg(Binding& binding, const json& arg, const std::string& at) {
    const MethodInfo& method = *binding.method;
    const Record* record = pack_.FindRecord(arg.get<std::string>());
    if (!record) {
        problems_.Error(file_, at, "a record id",
                        JsonFieldReader::Describe(arg) + " (no record has this id)");
        return false;
    }
    // The record's own type must be exactly the one the method asks for; a type derived from it
    // does not pass. A method that asks for Record itself, or names no type, takes any record.
    if (method.argType && *method.argType != typeid(Record) && typeid(*record) != *method.argType) {
        problems_.Error(
            file_, at,
            "the id of a " + JsonFieldReader::RecordTypeName(pack_.records, method.argType) + " record",
            JsonFieldReader::Describe(arg));
        return false;
    }
    binding.arg = record;
    return true;
}

// Loads the picture or sound at once, so a path that can't be read is told here with the loader's
// reason, and the binding is dropped instead of being kept with a null argument.
bool SceneBuilder::ReadAssetArg(Binding& binding, const std::string& path, const std::string& at) {
    const ArgKind kind = binding.method->arg;
    std::string error;
    if (kind == ArgKind::Sprite) {
        if (const Sprite* sprite = pack_.assets->LoadSprite(path, error)) {
            binding.arg = sprite;
            return true;
        }
    } else if (const AudioClip* clip = pack_.assets->LoadClip(path, error)) {
        binding.arg = clip;
        return true;
    }
    problems_.Error(file_, at, ArgKindText(kind), Quote(path) + " (" + error + ")");
    return false;
}

// The path is resolved from the node that holds the event, just as the binding's target is. The
// first component of exactly the wanted type is passed; with no type named, or Component itself,
// the node's first component is.
bool SceneBuilder::ReadComponentArg(Binding& binding, const json& arg, Node* from, const std::string& at) {
    const MethodInfo& method = *binding.method;
    Node* argNode = ResolvePath(arg.get<std::string>(), from);
    if (!argNode) {
        problems_.Error(file_, at, "the path of a node", JsonFieldReader::Describe(arg) + " (no such node)");
        return false;
    }
    for (auto& c : argNode->Components()) {
        const Component& component = *c;
        if (!method.argType || *method.argType == typeid(Component) || typeid(component) == *method.argType) {
            binding.arg = c.get();
            return true;
        }
    }
    problems_.Error(
        file_, at,
        "the path of a node with a " + JsonFieldReader::ComponentTypeName(&world_.types(), method.argType),
        JsonFieldReader::Describe(arg) + ", a node without one");
    return false;
}

// Bindings and references are settled before the rules run, so the rules see the components as
// they will be used. The queues are emptied but tops_ and the node count are not: a second build
// with the same builder would search the first one's nodes and share its budget.
void SceneBuilder::Finish() {
    for (auto& ref : refs_) ResolveRef(ref);
    for (auto& pending : events_) {
        const json& list = *pending.list;
        for (std::size_t i = 0; i < list.size(); ++i)
            BuildBinding(*pending.event, list[i], pending.from, pending.where + "/" + std::to_string(i));
    }
    for (auto& built : built_)
        CheckComponentRules(*built.component, *built.type, file_, built.where, pack_, problems_);
    refs_.clear();
    events_.clear();
    built_.clear();
}

}  // namespace talvo
