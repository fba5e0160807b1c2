/*
 * Redirects a live world's pointers from one reading of the pack to another. Apply walks the
 * components of the live nodes, and FieldMover descends through their fields to the pointers
 * inside. Mover then swaps each pointer the old store holds for the new store's object with the
 * same id or path. One Mover serves the whole walk, so its lost count covers fields, event
 * arguments and playing voices together. Both stores must be alive throughout, because the old
 * objects supply the ids and paths to look up.
 */
#include "scripting/reading_hand_over.h"

#include "authoring/content_store.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"
#include "platform/core/field.h"
#include "platform/core/node.h"
#include "platform/core/record.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"

namespace talvo {

namespace {

/// Each reference into the old reading, by id or path, to the new reading's.
class Mover {
  public:
    Mover(const ContentStore& from, ContentStore& to) : from_(from), to_(to) {}

    const Record* Move(const Record* record) {
        // Null and pointers the old store does not hold pass through unchanged and uncounted. With
        // several retired readings, a pointer into another one is therefore left for the pass made
        // for that reading.
        if (!record || !from_.Holds(*record)) return record;
        return Count(to_.FindRecord(record->id));
    }
    const Sprite* Move(const Sprite* sprite) {
        if (!sprite || !from_.Holds(*sprite)) return sprite;
        return Count(to_.LoadSprite(sprite->path));
    }
    const AudioClip* Move(const AudioClip* clip) {
        if (!clip || !from_.Holds(*clip)) return clip;
        return Count(to_.LoadClip(clip->path));
    }
    std::size_t lost() const { return lost_; }

  private:
    // Counts references, not objects: three fields naming one record that has gone add 3.
    template <class T>
    const T* Count(const T* found) {
        if (!found) ++lost_;
        return found;
    }

    const ContentStore& from_;
    ContentStore& to_;
    std::size_t lost_ = 0;
};

/// Moves the record, picture and sound references of one component's fields.
class FieldMover : public FieldVisitor {
  public:
    explicit FieldMover(Mover& mover) : mover_(mover) {}

    void Visit(const char*, FieldRef field) override { MoveField(field); }

  private:
    /// Whether fields of this kind may hold a reference into a reading.
    static bool MayHold(FieldKind kind) {
        switch (kind) {
            case FieldKind::Record:
            case FieldKind::Sprite:
            case FieldKind::AudioClip:
            case FieldKind::List:
            case FieldKind::Struct:
            case FieldKind::Event:
                return true;
            default:
                return false;
        }
    }
    void MoveField(FieldRef field) {
        switch (field.kind) {
            case FieldKind::Record: {
                // Record fields go through the type's own getPtr and setPtr because the field is
                // declared with a derived record type; pictures and clips below have one fixed
                // type and are rewritten in place.
                const auto* record = static_cast<const Record*>(field.ops->getPtr(field.ptr));
                const Record* moved = mover_.Move(record);
                // A record of another type under the same id fits no more: the field is left empty.
                if (moved != record)
                    field.ops->setPtr(
                        field.ptr,
                        const_cast<Record*>(moved && field.ops->acceptsRecord(moved) ? moved : nullptr));
                break;
            }
            case FieldKind::Sprite: {
                auto*& sprite = *static_cast<const Sprite**>(field.ptr);
                sprite = mover_.Move(sprite);
                break;
            }
            case FieldKind::AudioClip: {
                auto*& clip = *static_cast<const AudioClip**>(field.ptr);
                clip = mover_.Move(clip);
                break;
            }
            case FieldKind::List:
                // Tested once for the whole list, so a long list of plain values is skipped
                // without visiting its elements. A list of structs or of lists goes on and
                // recurses.
                if (!MayHold(field.ops->elementKind)) break;
                for (std::size_t i = 0; i < field.ops->size(field.ptr); ++i)
                    MoveField(field.ops->element(field.ptr, i));
                break;
            case FieldKind::Struct:
                // The walk calls Visit on this same object for each inner field, so nesting of any
                // depth ends in the cases above.
                field.ops->walk(field.ptr, *this);
                break;
            case FieldKind::Event:
                for (Binding& binding : field.As<Event>().Bindings()) MoveArg(binding.arg);
                break;
            default:
                break;
        }
    }
    void MoveArg(BindingArg& arg) {
        // At most one of these tests matches, since the argument holds one alternative at a time;
        // arguments of other types stay untouched.
        if (auto* record = std::get_if<const Record*>(&arg)) *record = mover_.Move(*record);
        if (auto* sprite = std::get_if<const Sprite*>(&arg)) *sprite = mover_.Move(*sprite);
        if (auto* clip = std::get_if<const AudioClip*>(&arg)) *clip = mover_.Move(*clip);
    }

    Mover& mover_;
};

}  // namespace

std::size_t ReadingHandOver::Apply(World& world, const ContentStore& from, ContentStore& to) {
    Mover mover(from, to);
    FieldMover fields(mover);
    world.ForEachLiveNode([&](Node& node) {
        for (const auto& component : node.Components()) {
            // A component whose type is not registered has no fields to walk, but the voices below
            // are still moved if it is an audio source.
            if (const ComponentType* type = world.types().TypeOf(*component)) type->walk(*component, fields);
            if (auto* source = dynamic_cast<AudioSource*>(component.get()))
                source->RetargetVoices([&](const AudioClip* clip) { return mover.Move(clip); });
        }
        return false;
    });
    // The mixer forgets the old clips only after the voices have been moved off them, and while
    // the old store can still say which clips are its own.
    world.System<AudioMixer>().Forget([&](const AudioClip* clip) { return from.Holds(*clip); });
    return mover.lost();
}

}  // namespace talvo
