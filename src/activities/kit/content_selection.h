#pragma once

#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "activities/kit/flow_named_content.h"
#include "content/flow.h"
#include "platform/core/component.h"

namespace talvo {

class World;

enum class ActivityCategory { Math, Science, English, Missing };

/// Which holder of the chosen content list an appearance of the scene plays.
enum class HolderAt {
    RepeatCounter,  // the holder at the active scene's repeat counter
    First,          // always the first holder
    WholeList,      // the list holds the items themselves: all of them, from the first
    Single,         // the row's field holds one holder, not a list (its `list` is null)
};

/// Whether the chosen holder's instruction clip goes to the welcome panel.
enum class InstructionHandOver { No, Yes };

/// A row's flow index that matches any flow the category's other rows do not name.
inline constexpr int kAnyFlowIndex = -1;

/// "math", "science", "english" ("" for Missing).
const char* CategoryKeyOf(ActivityCategory category);
const char* HolderAtName(HolderAt holderAt);

/// One row of a manager's content-selection table: for this category and flow index (or any),
/// take this list, at the repeat counter or the first holder, and maybe hand the instruction
/// over. `H` is what the manager's content lists hold (`M::Holder` unless a manager has lists
/// of two kinds, one table for each).
template <class M, class H = typename M::Holder>
struct SelectionRow {
    using Holder = H;
    using List = std::vector<const Holder*>;

    ActivityCategory category;
    int flowIndex;  // or kAnyFlowIndex
    const char* listName;
    List M::*list;
    HolderAt holderAt;
    InstructionHandOver instruction;
    const Holder* M::*single = nullptr;  // the field a Single row reads

    /// The row as named text columns (for `talvo schema`).
    std::vector<std::pair<std::string, std::string>> Describe() const {
        return {{"category", CategoryKeyOf(category)},
                {"flowIndex", flowIndex == kAnyFlowIndex ? "any" : std::to_string(flowIndex)},
                {"list", listName},
                {"holderAt", HolderAtName(holderAt)},
                {"instruction", instruction == InstructionHandOver::Yes ? "handOver" : "keep"}};
    }
};

/// The selection key: the flow index and the active scene's repeat counter.
struct SelectionKey {
    std::string sceneName;
    int flowIndex = 0;
    int repeatCounter = 0;
    bool hasCounter = false;  // false when the counter map has no entry (the counter reads 0)
};

/// What the table chose for the manager: the row and the holder (null when nothing is
/// chosen), or, for a WholeList row, the list itself.
template <class M, class H = typename M::Holder>
struct SelectedContent {
    const SelectionRow<M, H>* row = nullptr;
    const H* holder = nullptr;
    const typename SelectionRow<M, H>::List* list = nullptr;

    /// The row hands the instruction over and a holder was chosen to take it from.
    bool HandsOverInstruction() const { return holder && row->instruction == InstructionHandOver::Yes; }
};

/// The one selection routine: reads the category, the flow index and the repeat counter and
/// walks a manager's table. Never reads out of range; each gap is one log line.
class ContentSelection {
  public:
    /// The selected category compared exactly; anything but "math", "science" and "english"
    /// (or no flow controller) writes the info line "Missing category".
    static ActivityCategory ReadCategory(World& world);
    /// The flow index and the active scene's repeat counter (0 without an entry).
    static SelectionKey ReadKey(World& world);
    /// The category's row for `flowIndex`, else its any-flow row; null when the category has no
    /// row for it.
    template <class M, class H>
    static const SelectionRow<M, H>* RowFor(std::span<const SelectionRow<M, H>> table,
                                            ActivityCategory category, int flowIndex) {
        const SelectionRow<M, H>* fallback = nullptr;
        for (const SelectionRow<M, H>& row : table) {
            if (row.category != category) continue;
            if (row.flowIndex == flowIndex) return &row;
            if (row.flowIndex == kAnyFlowIndex && !fallback) fallback = &row;
        }
        return fallback;
    }
    /// Category dispatch and content choice in one: a category without rows chooses nothing
    /// and says nothing; a missing counter or a list without a holder at the position is one
    /// error line naming the scene.
    template <class M, class H>
    static SelectedContent<M, H> Choose(const M& manager, std::span<const SelectionRow<M, H>> table) {
        SelectedContent<M, H> chosen;
        ActivityCategory category = ReadCategory(manager.world());
        if (category == ActivityCategory::Missing || table.empty()) return chosen;
        SelectionKey key = ReadKey(manager.world());
        chosen.row = RowFor(table, category, key.flowIndex);
        if (ChooseNamed(manager, table, category, chosen)) return chosen;
        chosen.row = nullptr;
        if (!HasCategory(table, category)) return chosen;
        chosen.row = RowFor(table, category, key.flowIndex);
        if (!chosen.row) {
            ReportNoRow(manager, key);
            return chosen;
        }
        if (chosen.row->holderAt == HolderAt::Single) {
            chosen.holder = chosen.row->single ? manager.*(chosen.row->single) : nullptr;
            if (!chosen.holder) ReportUnsetHolder(manager, chosen.row->listName);
            return chosen;
        }
        const auto& list = manager.*(chosen.row->list);
        if (chosen.row->holderAt == HolderAt::WholeList) {
            chosen.list = &list;
            return chosen;
        }
        if (!key.hasCounter) ReportMissingCounter(manager, key);
        int position = chosen.row->holderAt == HolderAt::First ? 0 : key.repeatCounter;
        if (position >= 0 && static_cast<std::size_t>(position) < list.size() && list[position])
            chosen.holder = list[position];
        else
            ReportMissingHolder(manager, chosen.row->listName, position, list.size());
        return chosen;
    }

    /// Choose, then copy the chosen holder's `items` into `selected` (authored order) and set
    /// `itemIndex` to 0; a holder without items is one error line naming the scene.
    template <class M, class Items, class Owner>
    static SelectedContent<M> ChooseItems(const M& manager, std::span<const SelectionRow<M>> table,
                                          Items Owner::*items, Items& selected, int& itemIndex) {
        SelectedContent<M> chosen = Choose(manager, table);
        if (!chosen.holder) return chosen;
        selected = chosen.holder->*items;
        itemIndex = 0;
        DropEmptyEntries(manager, selected, "holder \"" + chosen.holder->id + "\"");
        if (selected.empty()) ReportEmptyHolder(manager, chosen.holder->id, chosen.row->listName);
        return chosen;
    }

    /// Takes the null entries (an authored `null`, a record that did not load) out of a list
    /// the activity is about to play, with one log line naming `where`: the rest plays on.
    template <class M, class List>
    static void DropEmptyEntries(const M& manager, List& list, const std::string& where) {
        if constexpr (std::is_pointer_v<typename List::value_type>) {
            std::size_t dropped = std::erase(list, nullptr);
            if (dropped > 0) ReportEmptyEntries(manager, where, dropped);
        }
    }

    template <class M, class H>
    static bool HasCategory(std::span<const SelectionRow<M, H>> table, ActivityCategory category) {
        for (const SelectionRow<M, H>& row : table)
            if (row.category == category) return true;
        return false;
    }

  private:
    /// The flow's named content for this scene, where it has one of the kind the table holds:
    /// it replaces the holder (or, for a whole-list row, the list) and keeps the row the table
    /// would pick (its category's first row when the flow index has none, the table's first
    /// when the category has none), so what the row decides beyond the content stays.
    template <class M, class H>
    static bool ChooseNamed(const M& manager, std::span<const SelectionRow<M, H>> table,
                            ActivityCategory category, SelectedContent<M, H>& chosen) {
        const Record* named = FlowNamedContent::Named(manager.world());
        if (!named) return false;
        if (!chosen.row)
            for (const SelectionRow<M, H>& row : table)
                if (row.category == category) {
                    chosen.row = &row;
                    break;
                }
        // A category without rows of its own still plays what the flow names.
        if (!chosen.row) chosen.row = &table.front();
        if (chosen.row->holderAt == HolderAt::WholeList) {
            const auto* list = dynamic_cast<const ScriptableContentList*>(named);
            if (!list) {
                FlowNamedContent::ReportWrongType(manager, *named);
                return false;
            }
            thread_local typename SelectionRow<M, H>::List items;
            items.clear();
            for (const Record* item : list->items) items.push_back(dynamic_cast<const H*>(item));
            chosen.list = &items;
            return true;
        }
        const H* holder = dynamic_cast<const H*>(named);
        if (!holder) {
            FlowNamedContent::ReportWrongType(manager, *named);
            return false;
        }
        chosen.holder = holder;
        return true;
    }

    static void ReportEmptyHolder(const Component& manager, const std::string& holderId,
                                  const char* listName);
    static void ReportEmptyEntries(const Component& manager, const std::string& where, std::size_t count);
    static void ReportUnsetHolder(const Component& manager, const char* fieldName);
    static void ReportMissingCounter(const Component& manager, const SelectionKey& key);
    static void ReportNoRow(const Component& manager, const SelectionKey& key);
    static void ReportMissingHolder(const Component& manager, const std::string& listName, int position,
                                    std::size_t size);
};

}  // namespace talvo
