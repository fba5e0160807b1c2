#pragma once

#include <set>
#include <string>

namespace talvo {

class Component;
class ProblemList;
class Record;
struct ComponentType;
struct PackData;

/// Authoring rules a record must meet for its readers (warnings: the game goes on without the
/// missing piece, but the learner would meet a gap): a flow with scenes, eight moon phases,
/// as many table values as labels, an answer that is one of the choices ...
void CheckRecordRules(const Record& record, const std::string& file, const std::set<std::string>& sceneNames,
                      ProblemList& problems);

/// Rules on an authored component: a list of praise records must not be empty, and the
/// questions its content lists hold must carry at least one choice per button of its board
/// (a list of component references whose name ends in "Handlers").
void CheckComponentRules(Component& component, const ComponentType& type, const std::string& file,
                         const std::string& where, const PackData& pack, ProblemList& problems);

}  // namespace talvo
