#include <cstdio>
#include <string>

#include "platform/app/application.h"

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "--help";
    std::printf("talvo %s\n", talvo::Application::Version().c_str());
    if (command == "--version") return 0;
    std::printf("usage: talvo COMMAND [ARGS]\n");
    return command == "--help" ? 0 : 2;
}
