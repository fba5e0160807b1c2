#pragma once

namespace talvo {

class RecordRegistry;
class TypeRegistry;

/// What the game registers into: the record types a pack's records name and the component types
/// its scenes and templates name. A reader of records alone (a content store, `talvo new`) leaves
/// `types` null; a world that only builds scenes leaves `records` null.
struct GameRegistries {
    RecordRegistry* records = nullptr;
    TypeRegistry* types = nullptr;
};

}  // namespace talvo
