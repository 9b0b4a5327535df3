#pragma once
// Buffers kept for their storage by engine code that runs every frame and may be entered again
// from the callbacks it makes (a handler that moves, logs or sends in turn): each level of nesting
// takes its own buffer, so that once warm a frame allocates nothing and an outer caller's buffer is
// never overwritten by an inner one. Not for game code.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

template <class Buffer>
class Scratch {
 public:
  // The buffer of one level, handed back when the lease ends; it holds what the last user at this
  // level left, so users clear what they fill.
  class Lease {
   public:
    explicit Lease(Scratch& owner) : owner_(owner), buffer_(owner.Acquire()) {}
    ~Lease() { --owner_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Buffer& operator*() const { return buffer_; }
    Buffer* operator->() const { return &buffer_; }

   private:
    Scratch& owner_;
    Buffer& buffer_;
  };

 private:
  Buffer& Acquire() {
    if (buffers_.size() <= depth_) buffers_.push_back(std::make_unique<Buffer>());
    return *buffers_[depth_++];
  }

  std::vector<std::unique_ptr<Buffer>> buffers_;  // by nesting level; each stays where it is
  size_t depth_ = 0;
};

}  // namespace engine::detail
