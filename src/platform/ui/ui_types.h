#pragma once

namespace talvo {

class TypeRegistry;

/// Registers the widget types (canvas, scaler, text, image, button, input field, dropdown,
/// slider, layout groups, canvas group) under their class names.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace talvo
