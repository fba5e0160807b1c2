/*
 * Supplies the version text from a macro that the build defines.
 */
#include "platform/app/application.h"

namespace talvo {

std::string Application::Version() {
    return TALVO_VERSION;
}

}  // namespace talvo
