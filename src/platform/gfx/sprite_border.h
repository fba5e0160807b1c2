#pragma once

namespace talvo {

/// The frame a picture keeps when it is drawn sliced: pixels from each edge that are not
/// stretched across (corners) or only along their edge (sides).
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

}  // namespace talvo
