#pragma once

#include <set>
#include <string>
#include <vector>

#include "authoring/json_field_reader.h"

namespace talvo {

class ProblemList;
class Record;
struct PackData;

/// Reads record files into a pack, one batch at a time: each file's record is made and its
/// fields read at once, its references to other records and its pictures and sounds are settled
/// together in Finish. A whole pack is one batch; a pack read on demand makes a batch for each
/// record that is asked for and the records it leads to.
class RecordLoader {
  public:
    RecordLoader(PackData& pack, ProblemList& problems);
    ~RecordLoader();
    RecordLoader(const RecordLoader&) = delete;
    RecordLoader& operator=(const RecordLoader&) = delete;

    /// Reads one record file ("records/a.json"); its problems go to the list.
    void Read(const std::string& file, const std::string& text);
    /// The ids this batch's records refer to that no record read so far has.
    std::vector<std::string> MissingIds() const;
    /// Points each reference at its record (or tells it missing) and reads the pictures' and
    /// sounds' headers; a picture or sound that fails is cleared from its field.
    void Finish();
    /// Runs the batch's records' own rules against the pack's scene names.
    void CheckRules(const std::set<std::string>& sceneNames);

  private:
    struct PendingRecordRef {
        FieldRef field;
        std::string id;
        std::string file;
        std::string where;
    };
    struct PendingAssetUse {
        FieldRef field;
        std::string path;
        std::string file;
        std::string where;
    };
    class Sink;

    PackData& pack_;
    ProblemList& problems_;
    std::vector<PendingRecordRef> pending_;
    std::vector<PendingAssetUse> assetUses_;
    std::vector<Record*> read_;
};

}  // namespace talvo
