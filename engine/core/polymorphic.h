#pragma once
// A field holding one object of a registered subclass of Base (a plain class, not an engine
// object), chosen in content by its class name: {"type": "ReviveEffect", "fields": {...}}.
// Register each subclass once: ENGINE_POLYMORPHIC(RunEffect, ReviveEffect).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/serialization.h"

namespace engine {

namespace detail {

// What the loader knows about one registered subclass of Base.
template <class Base>
struct PolymorphicType {
  std::string name;
  Base* (*create)() = nullptr;
  Base* (*copy)(const Base&) = nullptr;
  void (*load)(Base&, const Json&, LoadContext&) = nullptr;
  void (*clone)(Base& dst, const Base& src, CloneContext&) = nullptr;
  Json (*print)(const Base&) = nullptr;
};

// The registered subclasses of Base, by content name and by type.
template <class Base>
struct PolymorphicRegistry {
  std::map<std::string, PolymorphicType<Base>, std::less<>> by_name;
  std::map<std::type_index, const PolymorphicType<Base>*> by_type;

  static PolymorphicRegistry& Get() {
    static PolymorphicRegistry r;
    return r;
  }
  const PolymorphicType<Base>* Find(std::string_view name) const {
    auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : &it->second;
  }
  const PolymorphicType<Base>* Find(const std::type_info& t) const {
    auto it = by_type.find(std::type_index(t));
    return it == by_type.end() ? nullptr : it->second;
  }
};

}  // namespace detail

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
