#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/field.h"

namespace talvo {

class AssetStore;
class Event;
class ProblemList;
class RecordRegistry;
class TypeRegistry;

/// Where a reader hands the references that only its caller can settle: records by id (after
/// every record file is read), nodes and components by path (after the whole tree is built) and
/// widget bindings.
class ReferenceSink {
  public:
    virtual ~ReferenceSink() = default;
    virtual void RecordRef(FieldRef field, const std::string& id, const std::string& where) = 0;
    /// A NodeRef or ComponentRef field given as a node path.
    virtual void NodeRef(FieldRef field, const std::string& path, const std::string& where) = 0;
    virtual void Bindings(Event& event, const nlohmann::json& list, const std::string& where) = 0;
    /// A picture or sound set while its store decodes in a batch (it may still fail).
    virtual void AssetUse(FieldRef, const std::string& /*path*/, const std::string& /*where*/) {}
};

/// Fills reflected fields from parsed JSON and reports, never throws: every value of the
/// wrong shape becomes a problem at its JSON pointer and leaves the field as it was.
class JsonFieldReader {
  public:
    using Walk = std::function<void(FieldVisitor&)>;

    JsonFieldReader(const std::string& file, ProblemList& problems, AssetStore& assets,
                    const RecordRegistry& records, const TypeRegistry* types, ReferenceSink& refs);

    /// Reads each member of `object` into the field of the same name; members named in
    /// `skip` are the caller's. `typeName` names the owner in problems ("a field of Text").
    void ReadObject(const nlohmann::json& object, const Walk& walk, const std::string& typeName,
                    const std::string& where, std::initializer_list<const char*> skip = {});
    void ReadValue(FieldRef field, const nlohmann::json& value, const std::string& where);

    /// What a field of this kind accepts, for problem texts.
    std::string Expected(FieldRef field) const;
    /// A short account of a JSON value for problem texts ("\"cat\"", "an array of 3").
    static std::string Describe(const nlohmann::json& value);
    /// The name a record type is registered under (or its C++ name).
    static std::string RecordTypeName(const RecordRegistry& records, const std::type_info* type);
    static std::string ComponentTypeName(const TypeRegistry* types, const std::type_info* type);

    const std::string& file() const { return file_; }
    ProblemList& problems() { return problems_; }

  private:
    void Mismatch(FieldRef field, const nlohmann::json& value, const std::string& where);
    // ReadValue by kind of field.
    void ReadNumberField(FieldRef field, const nlohmann::json& value, const std::string& where);
    void ReadText(FieldRef field, const nlohmann::json& value, const std::string& where);
    void ReadVector(FieldRef field, const nlohmann::json& value, const std::string& where);
    void ReadColor(FieldRef field, const nlohmann::json& value, const std::string& where);
    void ReadEnum(FieldRef field, const nlohmann::json& value, const std::string& where);
    /// Loads the picture or sound a Sprite or AudioClip field names.
    void ReadAsset(FieldRef field, const nlohmann::json& value, const std::string& where);
    bool ReadNumber(const nlohmann::json& value, float& out);

    const std::string& file_;
    ProblemList& problems_;
    AssetStore& assets_;
    const RecordRegistry& records_;
    const TypeRegistry* types_;
    ReferenceSink& refs_;
};

}  // namespace talvo
