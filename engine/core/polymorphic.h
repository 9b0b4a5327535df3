#pragma once
// A field holding one object of a registered subclass of Base (a plain class, not an engine
// object), chosen in content by its class name: {"type": "ReviveEffect", "fields": {...}}.
// Register each subclass once: ENGINE_POLYMORPHIC(RunEffect, ReviveEffect).
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Base>
class Polymorphic {
  static_assert(std::has_virtual_destructor_v<Base>, "Polymorphic<Base> needs a virtual destructor in Base");

 public:
  Polymorphic() = default;
  // Takes an object made in code.
  template <class D>
    requires std::is_base_of_v<Base, D>
  explicit Polymorphic(std::unique_ptr<D> p) : p_(std::move(p)), copy_(&CopyAs<D>) {}
  template <class D, class... Args>
  static Polymorphic Make(Args&&... args) {
    return Polymorphic(std::make_unique<D>(std::forward<Args>(args)...));
  }
  // A copy holds a copy of the object, of the same class.
  Polymorphic(const Polymorphic& o) : p_(o.p_ ? o.copy_(*o.p_) : nullptr), copy_(o.copy_) {}
  Polymorphic& operator=(const Polymorphic& o) {
    if (this != &o) {
      p_.reset(o.p_ ? o.copy_(*o.p_) : nullptr);
      copy_ = o.copy_;
    }
    return *this;
  }
  Polymorphic(Polymorphic&&) noexcept = default;
  Polymorphic& operator=(Polymorphic&&) noexcept = default;

  Base* get() const { return p_.get(); }
  Base* operator->() const { return p_.get(); }
  Base& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { p_.reset(); }

  // Used by the loader: adopts an object of class D built from content.
  template <class D>
  void Adopt(D* p) {
    p_.reset(p);
    copy_ = &CopyAs<D>;
  }
  // Adopts an object whose copy function is known from the registry.
  void AdoptRaw(Base* p, Base* (*copy)(const Base&)) {
    p_.reset(p);
    copy_ = copy;
  }

 private:
  template <class D>
  static Base* CopyAs(const Base& b) {
    return new D(static_cast<const D&>(b));
  }
  std::unique_ptr<Base> p_;
  Base* (*copy_)(const Base&) = nullptr;
};

}  // namespace engine
