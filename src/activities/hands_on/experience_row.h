#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Image;
class Text;
class Toggle;
struct ScriptableImageAssets;

/// One experience of the journal as the screen shows it: the row's box, name and picture, and
/// its journal panel's heading, picture and prompt. A holder's experience is written into it.
class ExperienceRow : public Component {
  public:
    Ref<Toggle> box;
    Ref<Text> nameLabel;
    Ref<Image> picture;
    Ref<Text> heading;
    Ref<Image> panelPicture;
    Ref<Text> prompt;

    /// Shows `experience` here: its name on the row and the panel, its picture on both (none
    /// when it has none), and
    /// the box's calls pass its name (texts) and its spoken name (clips). An empty `promptText`
    /// keeps the panel's prompt.
    void Show(const ScriptableImageAssets& experience, const std::string& promptText);
    /// Takes the row off the screen (a holder with fewer experiences than rows).
    void Hide();

    template <class V>
    void Fields(V& v) {
        v("box", box);
        v("nameLabel", nameLabel);
        v("picture", picture);
        v("heading", heading);
        v("panelPicture", panelPicture);
        v("prompt", prompt);
    }
};

}  // namespace talvo
