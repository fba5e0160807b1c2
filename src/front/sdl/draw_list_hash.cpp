/*
 * Reduces draw commands to 64-bit hashes, so that comparing two pictures comes down to comparing
 * numbers. Both entry points start a fresh Hasher and pass commands through AddCommand, which
 * feeds the fields common to every kind and then those of the command's own kind.
 */
#include "front/sdl/draw_list_hash.h"

#include <cstring>

namespace talvo {

namespace {

// FNV-1a, fed field by field (structs have padding).
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Takes the object's raw bytes, so it suits only types without padding, such as numbers, bools
    // and pointers; a padded struct needs its own overload, which wins over this template.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes first to keep neighbours apart: without it "ab" then "c" would feed the
        // same bytes as "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Rect r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
};

void AddCommand(Hasher& h, const DrawCommand& c) {
    h.Add(static_cast<int>(c.kind));
    h.Add(c.rect);
    h.Add(c.color);
    // A field missing from its kind's case can change without changing the hash.
    switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            h.Add(c.sprite);
            h.Add(c.filled);
            h.Add(static_cast<int>(c.fillMethod));
            h.Add(c.fillOrigin);
            h.Add(c.fillAmount);
            h.Add(c.fillClockwise);
            h.Add(c.preserveAspect);
            h.Add(static_cast<int>(c.slicing));
            h.Add(c.borderScale);
            break;
        case DrawCommand::Kind::Text:
            h.Add(c.text);
            h.Add(c.fontSize);
            h.Add(static_cast<int>(c.alignment));
            h.Add(c.wrap);
            h.Add(c.bold);
            h.Add(c.clip);
            break;
        case DrawCommand::Kind::Line:
            h.Add(c.points.size());
            for (Vec2 p : c.points) h.Add(p);
            h.Add(c.startWidth);
            h.Add(c.endWidth);
            h.Add(c.endColor);
            break;
        case DrawCommand::Kind::Rect:
            break;
    }
}

}  // namespace

std::uint64_t HashDrawCommand(const DrawCommand& command) {
    Hasher h;
    AddCommand(h, command);
    return h.h;
}

std::uint64_t HashDrawList(const DrawList& list) {
    Hasher h;
    h.Add(list.screenSize);
    h.Add(list.clearColor);
    h.Add(list.commands.size());
    // One running state takes the commands in list order, so swapping two different ones also
    // alters the result.
    for (const DrawCommand& c : list.commands) AddCommand(h, c);
    return h.h;
}

}  // namespace talvo
