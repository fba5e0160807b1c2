#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

struct Sprite;
class Image;
class Text;

/// The legend row under the picture table: one picture " = " what it stands for.
class TableFooterHandler : public Component {
  public:
    Ref<Image> legendImage;
    Ref<Text> text2ndColumn;
    const Sprite* legendSprite = nullptr;
    std::string legendText;

    void SetLegendImage(const Sprite* sprite) { legendSprite = sprite; }
    void SetLegendText(std::string text) { legendText = std::move(text); }
    /// Shows the legend picture and text.
    void SetupFooter();

    template <class V>
    void Fields(V& v) {
        v("legendImage", legendImage);
        v("text2ndColumn", text2ndColumn);
        v("legendSprite", legendSprite);
        v("legendText", legendText);
    }
    template <class M>
    static void Methods(M& m) {
        m("SetupFooter", &TableFooterHandler::SetupFooter);
    }
};

}  // namespace talvo
