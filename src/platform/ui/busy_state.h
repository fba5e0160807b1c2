#pragma once

namespace talvo {

/// A component whose node takes no taps for a while for reasons of its own, which no widget's
/// interactable flag tells (a matched item waiting for the next set): a `BusySign` on the node
/// asks it.
class BusyState {
  public:
    virtual ~BusyState() = default;
    virtual bool IsBusy() const = 0;
};

}  // namespace talvo
