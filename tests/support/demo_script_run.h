#pragma once

// Header-only: it needs the scripting layer, which the other tests that share the support
// library do not link.

#include <string>

#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"

namespace talvo {

/// Plays the learner script `tests/app/data/<name>` on the demo pack from its first scene. A
/// pack or a script that does not load comes back as one failed line saying why.
inline ScriptResult RunDemoScript(const std::string& name) {
    const std::string source = TALVO_SOURCE_DIR;
    ScriptResult result;
    PackRun run;
    PackRunOptions options;
    Script script;
    std::string error;
    if (!run.Load(source + "/content/demo", options, error) ||
        !Script::Load(source + "/tests/app/data/" + name, script, error)) {
        result.failed = 1;
        result.failures.push_back(error);
        return result;
    }
    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    ScriptRunner runner(run.world(), hooks);
    return runner.Run(script, run.firstScene());
}

}  // namespace talvo
