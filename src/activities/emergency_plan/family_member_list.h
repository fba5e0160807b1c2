#pragma once

#include <vector>

#include "activities/emergency_plan/emergency_plan.h"

namespace talvo {

/// How the plan's list of family members grows: a person already listed is not added again.
/// Two entries are the same person when their names and numbers are equal once leading and
/// trailing white space is dropped and the names are case-folded ("ana cruz " is "Ana Cruz").
/// An entry left empty is no one in particular and is always kept.
class FamilyMemberList {
  public:
    static bool SamePerson(const FamilyMember& a, const FamilyMember& b);
    /// Appends `member` (as typed) unless `list` already holds that person.
    static void Append(std::vector<FamilyMember>& list, FamilyMember member);
};

}  // namespace talvo
