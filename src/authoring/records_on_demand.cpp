/*
 * Reads a pack's records as they are asked for, in short batches that all add to the same pack.
 * Fetch, FetchPresent and ReadAll each make a RecordLoader, read files into it and settle it
 * before they return. readFiles_ keeps a file from being read into the pack twice, and allRead_
 * tells that the whole folder has been gone through, after which none of the three reads anything
 * more.
 */
#include "authoring/records_on_demand.h"

#include "authoring/asset_store.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "authoring/record_loader.h"

namespace talvo {

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

RecordsOnDemand::RecordsOnDemand(PackData& pack) : pack_(pack), files_(pack.root) {}

std::set<std::string> RecordsOnDemand::SceneNames() const {
    std::set<std::string> names;
    for (auto& [name, doc] : pack_.scenes) names.insert(name);
    return names;
}

// Meant for an id the pack does not hold yet: after a full read this gives null without a lookup,
// and a file read before counts as a miss, which sets off the full read.
const Record* RecordsOnDemand::Fetch(const std::string& id, ProblemList& problems) {
    if (allRead_) return nullptr;
    RecordLoader loader(pack_, problems);
    if (!ReadByCustom(loader, id)) ReadRest(loader, problems);
    Complete(loader, problems);
    auto it = pack_.byId.find(id);
    return it == pack_.byId.end() ? nullptr : it->second;
}

void RecordsOnDemand::FetchPresent(const std::vector<std::string>& ids, ProblemList& problems) {
    if (allRead_) return;
    RecordLoader loader(pack_, problems);
    for (const std::string& id : ids)
        if (!pack_.byId.count(id)) ReadByCustom(loader, id);
    Complete(loader, problems);
}

// If a leads to b and b to c, the first round reads b, and only then does MissingIds name c. An id
// that its own path can't give makes ReadRest go through the whole folder, which ends the loop;
// Finish reports the ids still missing.
void RecordsOnDemand::Complete(RecordLoader& loader, ProblemList& problems) {
    for (std::vector<std::string> wanted = loader.MissingIds(); !wanted.empty() && !allRead_;
         wanted = loader.MissingIds())
        for (const std::string& want : wanted)
            if (!pack_.byId.count(want) && !ReadByCustom(loader, want)) {
                ReadRest(loader, problems);
                break;
            }
    loader.Finish();
    loader.CheckRules(SceneNames());
}

void RecordsOnDemand::ReadAll(ProblemList& problems) {
    if (allRead_) return;
    RecordLoader loader(pack_, problems);
    ReadRest(loader, problems);
    loader.Finish();
    loader.CheckRules(SceneNames());
}

bool RecordsOnDemand::ReadByCustom(RecordLoader& loader, const std::string& id) {
    std::string why;
    if (!AssetStore::IsPlainPackPath(id, why)) return false;
    std::string file = "records/" + id + ".json";
    // Read before without giving this id: the record is elsewhere, if anywhere.
    if (readFiles_.count(file)) return false;
    std::string text;
    // A file that can't be read is told when the rest is read.
    if (!files_.Read(file, text, why)) return false;
    // Marked even if the text gives no usable record, so that its problems are told once.
    readFiles_.insert(file);
    loader.Read(file, text);
    // The file may hold another id than its path says, so the pack decides.
    return pack_.byId.count(id) > 0;
}

void RecordsOnDemand::ReadRest(RecordLoader& loader, ProblemList& problems) {
    allRead_ = true;
    std::vector<PackFileReader::FolderFailure> failures;
    std::vector<std::string> found = files_.List("records", failures);
    for (auto& failure : failures)
        problems.Error(failure.folder, "", "a folder or file of the pack that can be read", failure.reason);
    for (auto& rel : found) {
        if (readFiles_.count(rel)) continue;
        if (!EndsWith(rel, ".json")) {
            problems.Warning(rel, "", "only .json files in records/", "another file");
            continue;
        }
        std::string text, why;
        if (!files_.Read(rel, text, why)) {
            problems.Error(rel, "", "a readable file", why);
            continue;
        }
        readFiles_.insert(rel);
        loader.Read(rel, text);
    }
}

}  // namespace talvo
