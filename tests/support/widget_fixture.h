#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.h"
#include "support/test_world.h"

namespace talvo {

class Canvas;
class Dropdown;
class EventSystem;
class InputField;
class Node;
class Text;

/// A test world with one overlay canvas, and the small widgets the widget tests build on it.
struct WidgetFixture : ::testing::Test {
    TestWorld tw;
    Canvas& canvas;

    WidgetFixture();

    /// A text that fills `parent` and lets the pointer through.
    Text& Label(Node& parent, const std::string& name);
    /// A 400 x 80 input field at `at` on the canvas, with its text child "Text".
    InputField& Field(Vec2 at = {0, 0});
    /// A 300 x 60 dropdown at `at` on the canvas, without options, with its caption "Label".
    Dropdown& DropdownAt(Vec2 at);
    EventSystem& events();
};

}  // namespace talvo
