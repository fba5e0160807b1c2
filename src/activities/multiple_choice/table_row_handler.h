#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

struct Sprite;
class Node;
class Text;

/// One row of the picture table: its name, and its value drawn as that many pictures.
class TableRowHandler : public Component {
  public:
    Ref<Text> rowNameTMP;
    /// Parent of the value pictures (a row or grid layout places them).
    Ref<Node> rowValueTransform;
    /// One value picture to copy; its node carries an Image. An inactive node in the scene
    /// serves as well as a template: the copies are switched on.
    Ref<Node> rowGO;
    std::string rowName;
    int rowValue = 0;
    const Sprite* rowSprite = nullptr;

    void SetRowName(std::string name) { rowName = std::move(name); }
    void SetRowValue(int value) { rowValue = value; }
    void SetRowSprite(const Sprite* sprite) { rowSprite = sprite; }
    /// Shows the name and creates `rowValue` pictures (none for 0 or less).
    void LoadAssets();

    template <class V>
    void Fields(V& v) {
        v("rowNameTMP", rowNameTMP);
        v("rowValueTransform", rowValueTransform);
        v("rowGO", rowGO);
        v("rowName", rowName);
        v("rowValue", rowValue);
        v("rowSprite", rowSprite);
    }
    template <class M>
    static void Methods(M& m) {
        m("LoadAssets", &TableRowHandler::LoadAssets);
    }
};

}  // namespace talvo
