#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Text;

/// The header row of the picture table: the names of its two columns.
class TableHeaderHandler : public Component {
  public:
    Ref<Text> text1stColumn;
    Ref<Text> text2ndColumn;
    std::string firstColumnText;
    std::string secondColumnText;

    void SetFirstColumnText(std::string text) { firstColumnText = std::move(text); }
    void SetSecondColumnText(std::string text) { secondColumnText = std::move(text); }
    /// Shows the two column names in their labels.
    void SetupHeader();

    template <class V>
    void Fields(V& v) {
        v("text1stColumn", text1stColumn);
        v("text2ndColumn", text2ndColumn);
        v("firstColumnText", firstColumnText);
        v("secondColumnText", secondColumnText);
    }
    template <class M>
    static void Methods(M& m) {
        m("SetupHeader", &TableHeaderHandler::SetupHeader);
    }
};

}  // namespace talvo
