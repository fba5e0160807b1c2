#pragma once

namespace talvo {

/// The keys the layer acts on; the front end maps its own key codes to these. Other is any
/// other key (a switch in scanning mode may send anything).
enum class Key { Tab, Left, Right, Up, Down, Enter, Space, Escape, Other };

/// Modifier keys held with a key.
enum class KeyModifiers { None, Shift };

/// A direction of focus movement or of a widget's own change (a slider's value).
enum class MoveDirection { Left, Right, Up, Down };

}  // namespace talvo
