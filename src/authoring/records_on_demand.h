#pragma once

#include <set>
#include <string>
#include <vector>

#include "authoring/pack_file_reader.h"

namespace talvo {

class ProblemList;
class Record;
class RecordLoader;
struct PackData;

/// The records of a pack read for play, each when it is first asked for: by custom a record's
/// file is its id's path below records/, so it is read straight from there, together with the
/// records it leads to and the headers of their pictures and sounds. An id not found that way
/// (a pack that doesn't follow the custom, or an id no record has) has every record file read
/// once, as a whole pack is. Problems are the same as a whole read finds, when they are met.
class RecordsOnDemand {
  public:
    explicit RecordsOnDemand(PackData& pack);

    /// The record with `id`, read now with what it leads to; null when no record has it.
    const Record* Fetch(const std::string& id, ProblemList& problems);
    /// Reads, with what they lead to, the records of `ids` whose files are on the custom path;
    /// the others are left alone (reading ahead: any text may be a record's id).
    void FetchPresent(const std::vector<std::string>& ids, ProblemList& problems);
    /// Reads every record file not read yet (a caller that needs all the records).
    void ReadAll(ProblemList& problems);
    bool AllRead() const { return allRead_; }

  private:
    bool ReadByCustom(RecordLoader& loader, const std::string& id);
    void ReadRest(RecordLoader& loader, ProblemList& problems);
    /// Reads what the batch's records refer to, then settles the batch.
    void Complete(RecordLoader& loader, ProblemList& problems);
    std::set<std::string> SceneNames() const;

    PackData& pack_;
    PackFileReader files_;
    std::set<std::string> readFiles_;  // pack-relative, read into the pack already
    bool allRead_ = false;
};

}  // namespace talvo
