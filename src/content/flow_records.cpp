/*
 * Enters the flow record and the records shared between activities into the RecordRegistry passed
 * in. Each call ties a C++ type, given as the template argument, to a name string and a menu path.
 * The calls use nothing from one another and the function keeps no state of its own.
 */
#include "content/content_records.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Flow and shared assets: each record type under its name and authoring menu path.
void RegisterSharedRecords(RecordRegistry& r) {
    // The name is a separate string, so renaming the C++ type does not change it; here the two are
    // spelled alike for each record.
    r.Register<ScriptableFlow>("ScriptableFlow", "TalvoData/Game Flow");
    r.Register<ScriptableImageAssets>("ScriptableImageAssets", "TalvoData/Image Assets");
    r.Register<ScriptableWordAssets>("ScriptableWordAssets", "TalvoData/Word Assets");
    r.Register<ScriptableCongratulations>("ScriptableCongratulations", "TalvoData/Congratulations Data");
    r.Register<ScriptableContentList>("ScriptableContentList", "TalvoData/Content List");
    r.Register<TopicFlow>("TopicFlow", "TalvoData/TopicFlow");
    // The last part of the menu path need not repeat the type name, as here.
    r.Register<ScriptableActivityInformation>("ScriptableActivityInformation",
                                              "TalvoData/Activity Information Screen");
    r.Register<ScriptableGameInstruction>("ScriptableGameInstruction", "TalvoData/Game Instruction");
}

}  // namespace talvo
