/*
 * Turns one script token into a selector and finds the nodes it names in a world. Parse fixes the
 * kind along with its text, index or point, and the const lookups then read these, so Parse has to
 * succeed first. Matches gathers the candidates, Resolve picks one of them, preferring a shown
 * node, and CountShown counts the shown ones. Nothing is cached: each lookup searches the world's
 * nodes again and hands back plain pointers into it. A point selector matches no node.
 */
#include "scripting/selector.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// never scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool ParseFloat(const std::string& s, float& out) {
    // For an empty string strtof would leave `end` at the start, which is also the end, and it
    // would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole string must be consumed: "12px" stops at the p and is rejected.
    return end == s.c_str() + s.size();
}

// The text must be equal in full, and a disabled Text component does not count.
bool HasText(const Node& node, const std::string& text) {
    for (Text* t : node.GetComponents<Text>())
        if (t->enabled() && t->text == text) return true;
    return false;
}

// The node draws the picture: its own enabled image or sprite shows it.
bool ShowsPicture(const Node& node, const std::string& name) {
    for (Image* image : node.GetComponents<Image>())
        if (image->enabled() && image->sprite && Selector::AssetNamed(image->sprite->path, name)) return true;
    for (SpriteRenderer* sprite : node.GetComponents<SpriteRenderer>())
        if (sprite->enabled() && sprite->sprite && Selector::AssetNamed(sprite->sprite->path, name))
            return true;
    return false;
}

}  // namespace

// For "art/ui/star.png" the names "art/ui/star.png", "star.png" and "star" all match, but
// "ui/star.png" does not.
bool Selector::AssetNamed(const std::string& path, const std::string& name) {
    if (path == name) return true;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    std::string file = path.substr(path.find_last_of('/') + 1);
    if (file == name) return true;
    auto dot = file.find_last_of('.');
    return dot != std::string::npos && file.substr(0, dot) == name;
}

bool Selector::Shown(const Node& node) {
    return node.activeInHierarchy();
}

// The nearest node wins, beginning with the node itself; disabled components are passed over, and
// null comes back when nothing up to the root takes a press.
Node* Selector::ClickableSelfOrAncestor(Node* node) {
    for (Node* n = node; n; n = n->parent()) {
        for (auto& c : n->Components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (dynamic_cast<Selectable*>(comp) || dynamic_cast<PointerClickHandler*>(comp) ||
                dynamic_cast<PointerDownHandler*>(comp))
                return n;
        }
    }
    return nullptr;
}

// On failure `error` is worded to follow "expected", and `out` may already be partly filled, so it
// must not be used.
bool Selector::Parse(const ScriptToken& token, Selector& out, std::string& error) {
    out = Selector();
    const std::string& s = token.text;
    // Quoting is checked before the prefixes, so a quoted "name:Play" looks for that literal text.
    if (token.quoted) {
        out.kind_ = Kind::Text;
        out.value_ = s;
        return true;
    }
    auto prefixed = [&](const char* prefix, Kind kind) {
        if (!StartsWith(s, prefix)) return false;
        out.kind_ = kind;
        out.value_ = s.substr(std::char_traits<char>::length(prefix));
        return true;
    };
    if (prefixed("name:", Kind::Name) || prefixed("path:", Kind::Path) || prefixed("tag:", Kind::Tag) ||
        prefixed("type:", Kind::Type) || prefixed("picture:", Kind::Picture)) {
        if (out.value_.empty()) {
            error = "a selector value after \"" + s + "\"";
            return false;
        }
        if (out.kind_ == Kind::Type) {
            auto hash = out.value_.find('#');
            if (hash != std::string::npos) {
                // "type:Button#2" becomes value "Button" and index 2. An empty number, trailing
                // characters as in "#2x", a negative number or a missing type name are all
                // refused.
                std::string number = out.value_.substr(hash + 1);
                int k = -1;
                auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), k);
                if (ec != std::errc() || ptr != number.data() + number.size() || k < 0 || hash == 0) {
                    error = "type:Component#K with K a whole number from 0";
                    return false;
                }
                out.index_ = k;
                out.value_ = out.value_.substr(0, hash);
            }
        }
        return true;
    }
    auto comma = s.find(',');
    if (comma != std::string::npos) {
        float x = 0, y = 0;
        // The split is at the first comma and both halves must be complete numbers, so "1,2,3"
        // fails on "2,3".
        if (ParseFloat(s.substr(0, comma), x) && ParseFloat(s.substr(comma + 1), y)) {
            out.kind_ = Kind::Point;
            out.point_ = {x, y};
            return true;
        }
    }
    error = "a selector (\"TEXT\", name:, path:, tag:, type:, picture: or X,Y)";
    return false;
}

std::string Selector::ToString() const {
    switch (kind_) {
        case Kind::Text:
            return Script::Quote(value_);
        case Kind::Name:
            return "name:" + Script::Word(value_);
        case Kind::Path:
            return "path:" + Script::Word(value_);
        case Kind::Tag:
            return "tag:" + Script::Word(value_);
        case Kind::Picture:
            return "picture:" + Script::Word(value_);
        case Kind::Type: {
            std::string out = "type:";
            out += value_;
            // A negative index means that no #K was given.
            if (index_ >= 0) {
                out += '#';
                out += std::to_string(index_);
            }
            return out;
        }
        case Kind::Point: {
            char buffer[64];
            // %g keeps six significant digits, so a coordinate of 1234567 is written as
            // 1.23457e+06.
            std::snprintf(buffer, sizeof buffer, "%g,%g", point_.x, point_.y);
            return buffer;
        }
    }
    return "";
}

std::vector<Node*> Selector::Matches(World& world) const {
    std::vector<Node*> out;
    switch (kind_) {
        case Kind::Point:
            return out;
        case Kind::Text: {
            // Frontmost: the higher canvas order wins, then the later node in tree order.
            Node* best = nullptr;
            int bestOrder = 0;
            // A label inside a button can match twice, as the label and as the button through its
            // direct child; only one is kept, and the climb below leads from either to the button.
            world.ForEachLiveNode([&](Node& n) {
                if (!Shown(n)) return false;
                bool own = HasText(n, value_);
                bool child = false;
                if (!own)
                    for (auto& c : n.Children())
                        if (Shown(*c) && HasText(*c, value_)) child = true;
                if (!own && !child) return false;
                Canvas* canvas = Canvas::Of(n);
                int order = canvas ? canvas->sortingOrder : 0;
                // The >= lets a later node replace an earlier one of equal order; a node without a
                // canvas counts as order 0.
                if (!best || order >= bestOrder) {
                    best = &n;
                    bestOrder = order;
                }
                return false;
            });
            if (best) {
                Node* clickable = ClickableSelfOrAncestor(best);
                out.push_back(clickable ? clickable : best);
            }
            return out;
        }
        case Kind::Path: {
            // "Menu/Panel/Play" splits into root "Menu" and rest "Panel/Play"; without a slash the
            // root itself is the match. Roots sharing a name each contribute a match, those of the
            // active scene first.
            auto slash = value_.find('/');
            std::string root = value_.substr(0, slash);
            std::string rest = slash == std::string::npos ? "" : value_.substr(slash + 1);
            for (Scene* scene : {&world.activeScene(), &world.survivors()})
                for (auto& r : scene->Roots()) {
                    if (r->name() != root || r->IsDestroyPending()) continue;
                    Node* found = rest.empty() ? r.get() : r->Find(rest);
                    if (found && !found->IsDestroyPending()) out.push_back(found);
                }
            return out;
        }
        case Kind::Name:
        case Kind::Tag:
        case Kind::Picture:
        case Kind::Type: {
            world.ForEachLiveNode([&](Node& n) {
                bool match = false;
                if (kind_ == Kind::Name) match = n.name() == value_;
                if (kind_ == Kind::Tag) match = n.tag() == value_;
                if (kind_ == Kind::Picture) match = ShowsPicture(n, value_);
                if (kind_ == Kind::Type)
                    for (auto& c : n.Components()) {
                        // Either the name registered with the world or the component's own type
                        // name will do. A node enters the list once, however many of its
                        // components match.
                        const ComponentType* type = world.types().TypeOf(*c);
                        if ((type && type->name == value_) || c->TypeName() == value_) match = true;
                    }
                if (match) out.push_back(&n);
                return false;
            });
            // The index counts matching nodes in visiting order before any check for being shown,
            // so hidden ones take up numbers too. With three matches #2 is the last, and #3 gives
            // an empty list.
            if (kind_ == Kind::Type && index_ >= 0) {
                if (index_ >= static_cast<int>(out.size())) return {};
                return {out[static_cast<std::size_t>(index_)]};
            }
            return out;
        }
    }
    return out;
}

// Falls back to the first hidden match when none is shown, so a caller that needs a visible node
// must check for itself; null means no match.
Node* Selector::Resolve(World& world) const {
    std::vector<Node*> matches = Matches(world);
    for (Node* n : matches)
        if (Shown(*n)) return n;
    return matches.empty() ? nullptr : matches.front();
}

int Selector::CountShown(World& world, const Node* under) const {
    int count = 0;
    // The node `under` is itself left out; only its descendants count.
    auto within = [under](const Node& n) { return !under || (under != &n && under->IsAncestorOf(&n)); };
    // Matches reduces a text to its one frontmost node, so texts are counted here directly, on the
    // nodes that carry them.
    if (kind_ == Kind::Text) {
        world.ForEachLiveNode([&](Node& n) {
            if (Shown(n) && HasText(n, value_) && within(n)) ++count;
            return false;
        });
        return count;
    }
    for (Node* n : Matches(world))
        if (Shown(*n) && within(*n)) ++count;
    return count;
}

}  // namespace talvo
