#pragma once

#include <string>

#include "platform/core/component.h"

namespace talvo {

class Record;
class World;

/// The content the flow in play names for the scene it is at (its `contentOfScenesInFlow`
/// entry), which plays instead of what the manager's table would pick.
class FlowNamedContent {
  public:
    /// The named record, or null: no flow, no entry (or a null one) at the flow's position, or
    /// the active scene is not the one the flow is at (a scene loaded by hand).
    static const Record* Named(World& world);

    /// The named record as `T`; a record of another type is one error line and null, so the
    /// table decides.
    template <class T>
    static const T* NamedAs(const Component& manager) {
        const Record* named = Named(manager.world());
        if (!named) return nullptr;
        if (const T* typed = dynamic_cast<const T*>(named)) return typed;
        ReportWrongType(manager, *named);
        return nullptr;
    }

    /// The named record as `T`, without a word when it is of another type (a manager that reads
    /// two kinds tries each).
    template <class T>
    static const T* NamedIf(World& world) {
        return dynamic_cast<const T*>(Named(world));
    }

    static void ReportWrongType(const Component& manager, const Record& named);
};

}  // namespace talvo
