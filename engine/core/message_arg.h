#pragma once
// The argument of a by-name call, and one content-wired call of an Event.
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// none, int, float, string or an object.
using MessageArg = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

// A call wired in content: `message` sent to `target` through its class's message table. A game
// object target also answers kSetActiveMessage (int 0 or 1) itself, as a page shown or hidden.
inline constexpr const char* kSetActiveMessage = "SetActive";

struct PersistentCall {
  Ref<Object> target;
  std::string message;
  MessageArg arg;
};

namespace detail {
// Calls `message` on the target (a component, or each component of a game object that declares it)
// through the message table, or a game object's own SetActive. False when nothing declares it; a
// dead target does nothing.
bool SendPersistentCall(const PersistentCall& call);
// The same call from its parts, for engine code that sends by name every few frames: no copy of
// the message is made.
bool SendCall(const Ref<Object>& target, std::string_view message, const MessageArg& arg);
}  // namespace detail

}  // namespace engine
