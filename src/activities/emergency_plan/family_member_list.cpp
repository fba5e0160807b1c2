#include "activities/emergency_plan/family_member_list.h"

#include <utf8proc.h>

#include <cstdlib>
#include <string>

namespace talvo {

namespace {

std::string Trimmed(const std::string& text) {
    const char* blank = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::string Folded(const std::string& text) {
    utf8proc_uint8_t* folded = nullptr;
    utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
        &folded, static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE));
    if (length < 0) {
        // Not valid UTF-8: fold the ASCII letters only.
        std::string out = text;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    std::string out(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
    std::free(folded);
    return out;
}

bool Untouched(const FamilyMember& m) {
    return Trimmed(m.fullName).empty() && Trimmed(m.number).empty();
}

}  // namespace

bool FamilyMemberList::SamePerson(const FamilyMember& a, const FamilyMember& b) {
    if (Untouched(a) || Untouched(b)) return false;
    return Trimmed(a.number) == Trimmed(b.number) &&
           Folded(Trimmed(a.fullName)) == Folded(Trimmed(b.fullName));
}

void FamilyMemberList::Append(std::vector<FamilyMember>& list, FamilyMember member) {
    for (const auto& listed : list)
        if (SamePerson(listed, member)) return;
    list.push_back(std::move(member));
}

}  // namespace talvo
