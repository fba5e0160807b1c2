#pragma once

#include <cstdint>
#include <memory>

namespace talvo {

/// Shared liveness record of an object: Refs keep it, the object clears it when it is freed.
struct ObjectLife {
    class Object* object = nullptr;
};

/// Base of everything a Ref can point at (nodes and components).
class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    Object(const Object&) : Object() {}  // a copy is a new object with a life of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->object = nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace talvo
