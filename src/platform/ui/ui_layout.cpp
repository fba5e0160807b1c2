/*
 * Once per layout phase, walks the active scene and then the survivors, parents before children,
 * calling OnLayout on enabled hooks. An inactive node cuts off its whole subtree. kinds_ is set
 * only while Run is working, so Visit must not be called from elsewhere.
 */
#include "platform/ui/ui_layout.h"

#include "platform/ui/component_kinds.h"
#include "platform/ui/layout_hook.h"

namespace talvo {

void UiLayout::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Layout) Run();
}

void UiLayout::Run() {
    kinds_ = &world_.System<ComponentKinds>();
    for (Scene* scene : {&world_.activeScene(), &world_.survivors()})
        for (std::size_t i = 0; i < scene->Roots().size(); ++i) Visit(*scene->Roots()[i]);
    kinds_ = nullptr;
}

void UiLayout::Visit(Node& node) {
    if (!node.activeSelf()) return;
    // Index loops: a hook may add components or children (a dropdown opening its list).
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->enabled() || c->IsDestroyPending()) continue;
        // The flag test spares components without a layout hook the dynamic_cast.
        if (!(kinds_->Of(*c) & ComponentKinds::kLayoutHook)) continue;
        if (auto* hook = dynamic_cast<LayoutHook*>(c)) hook->OnLayout();
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i));
}

}  // namespace talvo
