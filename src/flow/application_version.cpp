/*
 * Fills a version label once at start-up, looking for it on the first child of its own node.
 */
#include "flow/application_version.h"

#include "platform/app/application.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

namespace talvo {

void ApplicationVersion::Start() {
    Node* child = node().Child(0);
    // A missing child and a child without Text both end in the same error.
    Text* label = child ? child->GetComponent<Text>() : nullptr;
    if (!label) {
        LogError("ApplicationVersion has no text label on its first child");
        return;
    }
    label->text = "ver." + Application::Version();
}

}  // namespace talvo
