#include "activities/hands_on/experience_row.h"

#include "content/flow.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace talvo {

void ExperienceRow::Show(const ScriptableImageAssets& experience, const std::string& promptText) {
    node().SetActive(true);
    const std::string name = experience.objectName.empty() ? "" : experience.objectName.front();
    const AudioClip* spoken = experience.voiceOver.empty() ? nullptr : experience.voiceOver.front();
    for (Text* label : {nameLabel.get(), heading.get()})
        if (label) label->text = name;
    // Without a picture of its own the row shows none, rather than another experience's.
    for (Image* image : {picture.get(), panelPicture.get()})
        if (image) {
            image->node().SetActive(experience.imageAsset != nullptr);
            if (experience.imageAsset) image->sprite = experience.imageAsset;
        }
    if (Text* p = prompt.get(); p && !promptText.empty()) p->text = promptText;
    // The box keeps the calls the scene gave it; what they pass is this experience's.
    if (Toggle* toggle = box.get())
        for (Binding& binding : toggle->onValueChanged.Bindings()) {
            if (std::holds_alternative<std::string>(binding.arg)) binding.arg = name;
            if (std::holds_alternative<const AudioClip*>(binding.arg)) binding.arg = spoken;
        }
}

void ExperienceRow::Hide() {
    node().SetActive(false);
}

}  // namespace talvo
