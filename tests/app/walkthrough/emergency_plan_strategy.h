#pragma once

#include <string>

namespace talvo {

class Learner;
class World;

/// How the walkthrough's learner fills in the emergency plan (see the .cpp).
class EmergencyPlanStrategy {
  public:
    static constexpr const char* kSaveFile = "talvoSave/guest.json";

    /// Points the run's saves at a folder of the walkthrough's own (made once, removed at the
    /// end), so that no other test's plan is read or written. Call before the plan scene starts.
    static void UsePrivateFolder(World& world);

    /// One visit of the plan scene in play, from its welcome panel out through its end panel:
    /// a first visit when no plan is saved, else a later one. "" or what went wrong.
    static std::string Visit(Learner& learner);
};

}  // namespace talvo
