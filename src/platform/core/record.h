#pragma once

#include <string>

namespace talvo {

/// Base of every authored, read-only content record. Records live in the content store for
/// the whole run; components hold them as `const T*`.
class Record {
  public:
    virtual ~Record() = default;

    /// The record's id within its pack ("science/living/q1").
    std::string id;
};

}  // namespace talvo
