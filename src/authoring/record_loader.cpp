/*
 * Turns the JSON text of record files into typed Record objects owned by the pack, in two steps,
 * because a record may name one that is read later. Read creates a record, enters it in the pack
 * and walks its fields with a JsonFieldReader, whose Sink queues record references and asset uses.
 * Finish then sets the record pointers and nulls the fields whose asset failed. MissingIds must be
 * asked before Finish, which empties the queue it looks through, and CheckRules goes over the
 * records read since its last call.
 */
#include "authoring/record_loader.h"

#include <map>
#include <nlohmann/json.hpp>

#include "authoring/authoring_rules.h"
#include "authoring/json_text.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "platform/core/type_registry.h"

namespace talvo {

using json = nlohmann::json;

/// Records only refer to other records; anything else in one is a fault of the type.
class RecordLoader::Sink : public ReferenceSink {
  public:
    Sink(RecordLoader& loader, const std::string& file) : loader_(loader), file_(file) {}

    void AssetUse(FieldRef field, const std::string& path, const std::string& where) override {
        loader_.assetUses_.push_back({field, path, file_, where});
    }
    void RecordRef(FieldRef field, const std::string& id, const std::string& where) override {
        // The target may not be read yet, so the field gets its pointer only in Finish.
        loader_.pending_.push_back({field, id, file_, where});
    }
    void NodeRef(FieldRef, const std::string& path, const std::string& where) override {
        loader_.problems_.Error(file_, where, "no node paths in a record",
                                JsonFieldReader::Describe(json(path)));
    }
    void Bindings(Event&, const json&, const std::string& where) override {
        loader_.problems_.Error(file_, where, "no bindings in a record", "an array");
    }

  private:
    RecordLoader& loader_;
    // Refers to the string given to Read, so a Sink must not outlive that call.
    const std::string& file_;
};

RecordLoader::RecordLoader(PackData& pack, ProblemList& problems) : pack_(pack), problems_(problems) {
    // Opens the asset batch that Finish ends; its failures come back there by path.
    pack_.assets->BeginBatch();
}

RecordLoader::~RecordLoader() = default;

void RecordLoader::Read(const std::string& file, const std::string& text) {
    json doc;
    if (!ParseJsonText(file, text, doc, problems_, &pack_.jsonBudget)) return;
    if (!doc.is_object())
        return problems_.Error(file, "", "an object with a type and an id", JsonFieldReader::Describe(doc));
    auto typeIt = doc.find("type");
    if (typeIt == doc.end() || !typeIt->is_string())
        return problems_.Error(file, "/type", "the name of a record type",
                               typeIt == doc.end() ? "nothing" : JsonFieldReader::Describe(*typeIt));
    const RecordType* type = pack_.records.Find(typeIt->get<std::string>());
    if (!type)
        return problems_.Error(file, "/type", "the name of a record type",
                               JsonFieldReader::Describe(*typeIt));
    auto idIt = doc.find("id");
    if (idIt == doc.end() || !idIt->is_string() || idIt->get_ref<const std::string&>().empty())
        return problems_.Error(file, "/id", "the record's id",
                               idIt == doc.end() ? "nothing" : JsonFieldReader::Describe(*idIt));
    const std::string& id = idIt->get_ref<const std::string&>();
    // The first record with an id keeps it; a second one is reported before anything is created
    // for it.
    if (auto other = pack_.byId.find(id); other != pack_.byId.end())
        return problems_.Error(
            file, "/id", "an id no other record has",
            JsonFieldReader::Describe(*idIt) + " (also in " + pack_.FileOf(other->second) + ")");
    auto record = type->create();
    record->id = id;
    Record* raw = record.get();
    // Entered before its fields are read, so a record with a faulty field can still be found by
    // those that refer to it. The maps hold plain pointers, which stay good because `owned` keeps
    // the object alive.
    pack_.byId[id] = raw;
    pack_.fileOf[raw] = file;
    pack_.owned.push_back(std::move(record));
    read_.push_back(raw);
    Sink sink(*this, file);
    JsonFieldReader reader(file, problems_, *pack_.assets, pack_.records, nullptr, sink);
    auto walk = type->walk;
    reader.ReadObject(doc, [walk, raw](FieldVisitor& v) { walk(*raw, v); }, type->name, "", {"type", "id"});
}

std::vector<std::string> RecordLoader::MissingIds() const {
    std::vector<std::string> out;
    for (auto& ref : pending_)
        if (!pack_.byId.count(ref.id)) out.push_back(ref.id);
    return out;
}

void RecordLoader::Finish() {
    for (auto& ref : pending_) {
        // Looks in byId directly, since FindRecord could call fetchRecord and read more records in
        // the middle of this loop.
        auto it = pack_.byId.find(ref.id);
        const Record* target = it == pack_.byId.end() ? nullptr : it->second;
        std::string wanted = JsonFieldReader::RecordTypeName(pack_.records, ref.field.ops->targetType);
        if (!target) {
            problems_.Error(ref.file, ref.where, "the id of a " + wanted + " record",
                            JsonFieldReader::Describe(json(ref.id)) + " (no record has this id)");
        } else if (!ref.field.ops->acceptsRecord(target)) {
            const RecordType* actual = pack_.records.TypeOf(*target);
            problems_.Error(ref.file, ref.where, "the id of a " + wanted + " record",
                            JsonFieldReader::Describe(json(ref.id)) + ", a " +
                                (actual ? actual->name : std::string("foreign")) + " record");
        } else {
            // The cast only takes away the const added by `target`: byId itself holds pointers to
            // non-const records.
            ref.field.ops->setPtr(ref.field.ptr, const_cast<Record*>(target));
        }
    }
    pending_.clear();

    std::map<std::string, std::string> failed;
    pack_.assets->FinishBatch(
        [&](const std::string& path, const std::string& error) { failed[path] = error; });
    // One failed path may be used by several fields; each is set to null and reported at its own
    // place.
    for (auto& use : assetUses_) {
        auto it = failed.find(use.path);
        if (it == failed.end()) continue;
        use.field.ops->setPtr(use.field.ptr, nullptr);
        problems_.Error(use.file, use.where,
                        use.field.kind == FieldKind::Sprite ? "an image path in the pack or null"
                                                            : "a sound path in the pack or null",
                        JsonFieldReader::Describe(json(use.path)) + " (" + it->second + ")");
    }
    assetUses_.clear();
}

void RecordLoader::CheckRules(const std::set<std::string>& sceneNames) {
    for (Record* record : read_)
        CheckRecordRules(*record, pack_.FileOf(record), sceneNames, pack_.records, problems_);
    // Emptied so that a later call does not check, and report, the same records again.
    read_.clear();
}

}  // namespace talvo
