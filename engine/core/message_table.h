#pragma once
// Named messages of a component class: the only way calls by name reach code (SendMessage,
// Invoke, content-wired event calls, animation events).
//   static inline const MessageTable<Gunner> messages{{"Fire", &Gunner::Fire}, {"SetLevel", &Gunner::SetLevel}};
// A subclass that adds messages lists its base's table first: messages{Base::messages, {...}}.
// A row is plain data: the name, the method pointer and one small function per method shape that
// checks the argument and calls it.
#include <concepts>
#include <cstring>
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

struct MessageRow;
// Calls the row's method on an object of the table's class; false with `error` set when the
// argument does not fit.
using MessageInvoker = bool (*)(const MessageRow& row, void* object, const MessageArg& arg, std::string& error);

struct MessageRow {
  std::string_view name;
  MessageInvoker invoke;
  alignas(void*) unsigned char method[2 * sizeof(void*)];  // the member function pointer
};

// The rows of one class, searched after the base class's table when it has one (a later entry of
// the same name wins). The base table is read at use, not at construction: tables are static
// objects of different files, whose initialisation order is unspecified.
class MessageTableBase {
 public:
  MessageTableBase(const MessageTableBase&) = delete;
  MessageTableBase& operator=(const MessageTableBase&) = delete;

  // The row declaring a message, with `object` moved to the row's class; null when undeclared.
  const MessageRow* Find(std::string_view name, void*& object) const;
  // Calls a message: false when undeclared (declared false) or when the argument did not fit.
  bool Invoke(void* object, std::string_view name, const MessageArg& arg, bool& declared, std::string& error) const;

 protected:
  // `base` is a MessageTable (standard layout: it is its MessageTableBase), perhaps not constructed yet.
  MessageTableBase(const void* base, void* (*to_base)(void*)) : base_(base), to_base_(to_base) {}
  ~MessageTableBase();
  void Reserve(size_t count);
  void Add(const MessageRow& row);

 private:
  const MessageTableBase* base() const { return static_cast<const MessageTableBase*>(base_); }

  std::vector<MessageRow> rows_;
  const void* base_;
  void* (*to_base_)(void*);  // from this table's class to the base table's
};

template <class F>
F MethodOf(const MessageRow& row) {
  F f;
  std::memcpy(&f, row.method, sizeof f);
  return f;
}

// A message taking nothing ignores any argument.
template <class T, class C>
bool InvokeMethod(const MessageRow& row, void* object, const MessageArg&, std::string&) {
  T& t = *static_cast<T*>(object);
  (t.*MethodOf<void (C::*)()>(row))();
  return true;
}

template <class T, class C, class P>
bool InvokeMethodWith(const MessageRow& row, void* object, const MessageArg& arg, std::string& error) {
  using Arg = std::remove_cvref_t<P>;
  Arg value{};
  if constexpr (HasMessageArgConverter<Arg>) {
    if (!MessageArgConverter<Arg>::From(arg, value, error)) return false;
  } else {
    if (!MessageArgAs(arg, value, error)) return false;
  }
  T& t = *static_cast<T*>(object);
  (t.*MethodOf<void (C::*)(P)>(row))(value);
  return true;
}

template <class T, class B>
void* MessageBaseOf(void* p) {
  return static_cast<B*>(static_cast<T*>(p));
}

}  // namespace detail

template <class T>
class MessageTable : public detail::MessageTableBase {
 public:
  using MessageClass = T;

  struct Entry {
    template <class C>
    Entry(const char* n, void (C::*f)()) : row{n, &detail::InvokeMethod<T, C>, {}} {
      static_assert(sizeof(f) <= sizeof(row.method), "a method pointer fits the row");
      std::memcpy(row.method, &f, sizeof f);
    }
    template <class C, class P>
    Entry(const char* n, void (C::*f)(P)) : row{n, &detail::InvokeMethodWith<T, C, P>, {}} {
      using Arg = std::remove_cvref_t<P>;
      static_assert(detail::HasMessageArgConverter<Arg> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                        std::is_same_v<Arg, std::string> || std::is_same_v<Arg, Ref<Object>>,
                    "a message takes nothing, int, float, string, Ref<Object> or a type with a MessageArgConverter");
      static_assert(sizeof(f) <= sizeof(row.method), "a method pointer fits the row");
      std::memcpy(row.method, &f, sizeof f);
    }
    detail::MessageRow row;
  };

  MessageTable(std::initializer_list<Entry> entries) : MessageTableBase(nullptr, nullptr) {
    Reserve(entries.size());
    for (const Entry& e : entries) Add(e.row);
  }
  // The base class's messages, then this class's (a later entry of the same name wins).
  template <class B>
  MessageTable(const MessageTable<B>& base, std::initializer_list<Entry> entries)
      : MessageTableBase(static_cast<const void*>(&base), &detail::MessageBaseOf<T, B>) {
    static_assert(std::is_standard_layout_v<MessageTable<B>>);
    Reserve(entries.size());
    for (const Entry& e : entries) Add(e.row);
  }

  // Whether the class (or its base) declares the message.
  bool Declares(std::string_view name) const {
    void* object = nullptr;
    return Find(name, object) != nullptr;
  }
  // Calls a message on an object; false when undeclared, or when the argument does not fit (`error` says why).
  bool Invoke(T& object, std::string_view name, const MessageArg& arg, std::string& error) const {
    bool declared = false;
    return MessageTableBase::Invoke(&object, name, arg, declared, error);
  }
};

}  // namespace engine
