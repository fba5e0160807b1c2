/*
 * Compares family members by a normalised form of their texts, while the list keeps the texts as
 * typed.
 */
#include "activities/emergency_plan/family_member_list.h"

#include <string>

#include "activities/kit/case_folding.h"

namespace talvo {

namespace {

std::string Trimmed(const std::string& text) {
    const char* blank = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blank);
    // Text made of nothing but blanks has no first character to keep, and substr would throw if
    // given npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

bool Untouched(const FamilyMember& m) {
    return Trimmed(m.fullName).empty() && Trimmed(m.number).empty();
}

}  // namespace

bool FamilyMemberList::SamePerson(const FamilyMember& a, const FamilyMember& b) {
    // Without this, two blank entries would compare equal and Append would drop the second.
    if (Untouched(a) || Untouched(b)) return false;
    return Trimmed(a.number) == Trimmed(b.number) &&
           CaseFolding::Fold(Trimmed(a.fullName)) == CaseFolding::Fold(Trimmed(b.fullName));
}

void FamilyMemberList::Append(std::vector<FamilyMember>& list, FamilyMember member) {
    for (const auto& listed : list)
        if (SamePerson(listed, member)) return;
    list.push_back(std::move(member));
}

}  // namespace talvo
