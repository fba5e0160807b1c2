#pragma once

#include <string>
#include <vector>

namespace talvo {

/// One family member of the saved plan.
struct FamilyMember {
    std::string fullName;
    std::string number;  // the phone number as typed

    template <class V>
    void Fields(V& v) {
        v("fullName", fullName);
        v("number", number);
    }
};

/// The learner's emergency plan as saved under "data". Not an authored record: the save file
/// holds it, so it carries no id.
struct EmergencyPlanData {
    std::string meetingPlace;
    std::string emergencyKitLocation;
    std::string fullAddress;
    std::string streetAddress;
    std::string baranggayAddress;
    std::string cityAddress;
    std::vector<FamilyMember> familyMembers;

    template <class V>
    void Fields(V& v) {
        v("meetingPlace", meetingPlace);
        v("emergencyKitLocation", emergencyKitLocation);
        v("fullAddress", fullAddress);
        v("streetAddress", streetAddress);
        v("baranggayAddress", baranggayAddress);
        v("cityAddress", cityAddress);
        v("familyMembers", familyMembers);
    }
};

}  // namespace talvo
