/*
 * Picks a command by the first argument and hands it the remaining ones; the command's return
 * value becomes the process's exit code. Commands that need the game's record and component types
 * receive RegisterTypes as a callback and so fill a registry of their own choosing. Help for
 * check, new and schema is printed here, while the other commands get the help option along with
 * their arguments. A name that matches nothing falls through to the general usage at the end.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "activities/game_types.h"
#include "authoring/commands.h"
#include "authoring/schema_command.h"
#include "commands.h"
#include "lessons/lesson_command.h"
#include "platform/app/application.h"
#include "platform/core/type_registry.h"
#include "scripting/pack_run.h"

namespace {

const char* kUsage =
    "usage: talvo COMMAND [ARGS]   (talvo COMMAND --help for each)\n"
    "  play [PACK]                 play the game in a window\n"
    "  shot PACK SCENE OUT.png     picture of a scene, headless\n"
    "  run PACK SCRIPT             replay a learner script, headless\n"
    "  check PACK                  report every problem of a content pack\n"
    "  new \"MENU PATH\" ID          write a fresh content record\n"
    "  schema                      print every record and component type as JSON\n"
    "  plan [--forget]             show (or remove) the saved emergency plan\n"
    "  progress [--json|--forget]  show (or remove) what the learner has done\n"
    "  lesson build FILE.toml      write a lesson file's topic into a pack (lesson remove ID)\n"
    "  voice PACK                  speak every text of a pack that has no clip\n";

// Only the types member is set, so the other members of the argument keep their defaults. The
// registry is borrowed by address and must outlive the call.
void RegisterTypes(talvo::TypeRegistry& types) {
    talvo::RegisterGame({.types = &types});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // With no arguments the program acts as if asked for help, so it prints the usage and exits 0.
    std::string command = args.empty() ? "--help" : args.front();
    // The offset is 0 for an empty list, because begin() + 1 would then step past the end.
    std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    bool help = false;
    // Help counts at any position: "talvo new PATH ID --help" prints the usage and never reaches
    // RunNewCommand.
    for (auto& a : rest) help = help || a == "--help" || a == "-h";

    if (command == "--version") {
        std::printf("talvo %s\n", talvo::Application::Version().c_str());
        return 0;
    }
    // The program's own name goes along so that DefaultPack has something to fall back on when
    // /proc/self/exe cannot be read.
    if (command == "play") return talvo::PlayCommand(rest, argv[0]);
    if (command == "shot") return talvo::ShotCommand(rest);
    if (command == "run") return talvo::RunCommand(rest);
    if (command == "plan") return talvo::PlanCommand(rest);
    if (command == "progress") return talvo::ProgressCommand(rest);
    if (command == "lesson") return talvo::RunLessonCommand(rest, std::cout, std::cerr, RegisterTypes);
    if (command == "voice") return talvo::RunVoiceCommand(rest, std::cout, std::cerr);
    if (command == "check") {
        if (help) {
            std::cout << "usage: talvo check PACK\n  Loads the pack, builds every scene and template and "
                         "prints every "
                         "problem; exit 1 when there is an error.\n";
            return 0;
        }
        return talvo::RunCheckCommand(rest, std::cout, RegisterTypes);
    }
    if (command == "new") {
        if (help) {
            std::cout << "usage: talvo new \"MENU PATH\" ID [--pack DIR]\n  Writes DIR/records/ID.json, a "
                         "record of "
                         "the type with that authoring menu path.\n";
            return 0;
        }
        return talvo::RunNewCommand(rest, std::cout);
    }
    if (command == "schema") {
        if (help) {
            std::cout
                << "usage: talvo schema\n  Prints every record type (menu path, fields) and every component "
                   "type (fields, methods, rules, tables such as its content selection) as JSON.\n";
            return 0;
        }
        return talvo::RunSchemaCommand(rest, std::cout, RegisterTypes);
    }
    // The usage is printed either way; only the exit code and the extra error line differ. "talvo
    // help" returns 0, while "talvo foo" also names foo on standard error and returns 2, the code
    // plan and progress use for a wrong command line.
    bool asked = command == "--help" || command == "-h" || command == "help";
    std::printf("talvo %s\n%s", talvo::Application::Version().c_str(), kUsage);
    if (!asked) std::fprintf(stderr, "talvo: unknown command %s\n", command.c_str());
    return asked ? 0 : 2;
}
