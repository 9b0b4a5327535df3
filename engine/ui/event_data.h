#pragma once
// UI event records and the handler interfaces the event system calls.
#include "engine/math/vector2.h"

namespace engine {

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
// Direction of a navigation move (gamepad stick, arrow keys).
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// What every UI event carries; select, deselect and submit send only this.
struct BaseEventData {};

struct PointerEventData : BaseEventData {
  Vector2 position;  // screen pixels from the bottom left
  Vector2 delta;     // movement since the last pointer event
  InputButton button = InputButton::Left;
  bool dragging = false;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event_data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event_data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event_data) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& event_data) = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& event_data) = 0;
};
struct ISubmitHandler {
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& event_data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event_data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event_data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event_data) = 0;
};

}  // namespace engine
