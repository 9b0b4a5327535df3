#pragma once
// Named messages of a component class: the only way calls by name reach code (SendMessage,
// Invoke, content-wired event calls, animation events).
//   static inline const MessageTable<Gunner> messages{{"Fire", &Gunner::Fire}, {"SetLevel", &Gunner::SetLevel}};
// A subclass that adds messages lists its base's table first: messages{Base::messages, {...}}.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/message_arg.h"

namespace engine {

namespace detail {
// Checks a call's argument against what the message takes; fills `error` on a mismatch.
bool MessageArgAs(const MessageArg& arg, int& out, std::string& error);
bool MessageArgAs(const MessageArg& arg, float& out, std::string& error);
bool MessageArgAs(const MessageArg& arg, std::string& out, std::string& error);
bool MessageArgAs(const MessageArg& arg, Ref<Object>& out, std::string& error);

// Other modules let messages take a value type of theirs (input's InputValue) by specialising
// this next to the type: static bool From(const MessageArg& arg, P& out, std::string& error);
template <class P>
struct MessageArgConverter {};
template <class P>
concept HasMessageArgConverter = requires(const MessageArg& a, P& p, std::string& e) {
  { MessageArgConverter<P>::From(a, p, e) } -> std::same_as<bool>;
};
}  // namespace detail

template <class T>
class MessageTable {
 public:
  // Calls the message on an object; false with `error` set when the argument does not fit.
  using Invoker = std::function<bool(T&, const MessageArg&, std::string& error)>;

  struct Entry {
    std::string name;
    Invoker invoke;

    struct Wrapped {};
    Entry(Wrapped, std::string n, Invoker i) : name(std::move(n)), invoke(std::move(i)) {}
    // A message taking nothing ignores any argument.
    template <class C>
    Entry(std::string n, void (C::*f)()) : name(std::move(n)) {
      invoke = [f](T& t, const MessageArg&, std::string&) {
        (t.*f)();
        return true;
      };
    }
    template <class C, class P>
    Entry(std::string n, void (C::*f)(P)) : name(std::move(n)) {
      using Arg = std::remove_cvref_t<P>;
      if constexpr (detail::HasMessageArgConverter<Arg>) {
        invoke = [f](T& t, const MessageArg& arg, std::string& error) {
          Arg value{};
          if (!detail::MessageArgConverter<Arg>::From(arg, value, error)) return false;
          (t.*f)(value);
          return true;
        };
      } else {
        static_assert(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string> ||
                          std::is_same_v<Arg, Ref<Object>>,
                      "a message takes nothing, int, float, string, Ref<Object> or a type with a MessageArgConverter");
        invoke = [f](T& t, const MessageArg& arg, std::string& error) {
          Arg value{};
          if (!detail::MessageArgAs(arg, value, error)) return false;
          (t.*f)(value);
          return true;
        };
      }
    }
  };

  MessageTable(std::initializer_list<Entry> entries) : entries_(entries) {}
  // The base class's messages, then this class's (a later entry of the same name wins).
  template <class B>
  MessageTable(const MessageTable<B>& base, std::initializer_list<Entry> entries) {
    for (const auto& e : base.entries()) {
      auto inner = e.invoke;
      entries_.push_back(Entry(typename Entry::Wrapped{}, e.name,
                               [inner](T& t, const MessageArg& arg, std::string& error) { return inner(t, arg, error); }));
    }
    entries_.insert(entries_.end(), entries);
  }

  // The entry for a message, or nullptr when the class does not declare it.
  const Entry* Find(std::string_view name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
