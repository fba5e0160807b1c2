/*
 * Collects the active collider areas by walking the node trees, and answers point queries and
 * finds trigger pairs from that list. The list is built anew on each call, so a moved or
 * switched-off area counts at once. Only the pairs found touching are kept between checks;
 * comparing them with the new pairs gives the enters and exits.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/trigger_handlers.h"

namespace talvo {

namespace {

void Gather(Node& node, std::vector<Collider2D*>& out) {
    // An inactive node ends the walk here, so its whole subtree is left out.
    if (!node.activeSelf()) return;
    for (auto& c : node.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->IsActiveAndEnabled())
            out.push_back(collider);
    for (auto& child : node.Children()) Gather(*child, out);
}

template <class H, class F>
void Tell(Collider2D& area, F call) {
    // Holds references taken before the first call, because a handler may change the node's
    // components; each one is looked up again just before its turn.
    std::vector<Ref<Component>> targets;
    for (auto& c : area.node().Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

}  // namespace

std::vector<Collider2D*> Physics2D::AllColliders() const {
    std::vector<Collider2D*> out;
    for (Scene* scene : {&world_.activeScene(), &world_.survivors()})
        for (auto& root : scene->Roots()) Gather(*root, out);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> all = AllColliders();
    std::vector<Collider2D*> hits;
    // Areas are gathered parent first, so walking backwards meets the front one first.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->OverlapPoint(world)) hits.push_back(*it);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    std::vector<Collider2D*> all = AllColliders();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->OverlapPoint(world)) return *it;
    return nullptr;
}

void Physics2D::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Triggers) CheckTriggers();
}

void Physics2D::CheckTriggers() {
    std::vector<Collider2D*> all = AllColliders();
    std::vector<Pair> now;
    // Starting j after i visits each pair once: three areas give (0,1), (0,2) and (1,2). Two areas
    // on the same node are paired as well.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider2D* a = all[i];
            Collider2D* b = all[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->Overlaps(*b)) now.push_back({a, b, a, b});
        }
    // Matches in either order, since a change in the tree can swap which area is gathered first.
    auto same = [](const Pair& p, const Pair& q) {
        return (p.rawA == q.rawA && p.rawB == q.rawB) || (p.rawA == q.rawB && p.rawB == q.rawA);
    };
    // A new area may get the address of a freed one, so equal raw pointers alone do not prove it
    // is the same area; the reference must still lead to it.
    auto alive = [](const Pair& p) { return p.a.get() == p.rawA && p.b.get() == p.rawB; };

    std::vector<Pair> entered;
    for (const Pair& p : now)
        if (std::none_of(touching_.begin(), touching_.end(),
                         [&](const Pair& q) { return same(p, q) && alive(q); }))
            entered.push_back(p);
    std::vector<Pair> exited;
    for (const Pair& q : touching_)
        if (alive(q) && std::none_of(now.begin(), now.end(), [&](const Pair& p) { return same(p, q); }))
            exited.push_back(q);
    // Stored after both comparisons, which need the old pairs, and before the handlers run, so a
    // handler that starts another check does not get the same pairs reported as new.
    touching_ = std::move(now);

    // Handlers may move, switch off or free areas: each call checks that both sides still exist.
    for (Pair& p : entered) {
        if (!alive(p)) continue;
        Tell<TriggerEnter2DHandler>(*p.a, [&](TriggerEnter2DHandler& h) {
            if (alive(p)) h.OnTriggerEnter2D(*p.b);
        });
        Tell<TriggerEnter2DHandler>(*p.b, [&](TriggerEnter2DHandler& h) {
            if (alive(p)) h.OnTriggerEnter2D(*p.a);
        });
    }
    for (Pair& p : exited) {
        if (!alive(p)) continue;
        Tell<TriggerExit2DHandler>(*p.a, [&](TriggerExit2DHandler& h) {
            if (alive(p)) h.OnTriggerExit2D(*p.b);
        });
        Tell<TriggerExit2DHandler>(*p.b, [&](TriggerExit2DHandler& h) {
            if (alive(p)) h.OnTriggerExit2D(*p.a);
        });
    }
}

}  // namespace talvo
