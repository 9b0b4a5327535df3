#pragma once
// The keyboard's keys: (enum member, control name). The order is the keyboard's control order.
#define ENGINE_KEYBOARD_KEYS(KEY)                                                                   \
  KEY(Space, "space") KEY(Enter, "enter") KEY(Tab, "tab") KEY(Backquote, "backquote") KEY(Quote, "quote")     \
  KEY(Semicolon, "semicolon") KEY(Comma, "comma") KEY(Period, "period") KEY(Slash, "slash")                 \
  KEY(Backslash, "backslash") KEY(LeftBracket, "leftBracket") KEY(RightBracket, "rightBracket")           \
  KEY(Minus, "minus") KEY(Equals, "equals")                                                             \
  KEY(A, "a") KEY(B, "b") KEY(C, "c") KEY(D, "d") KEY(E, "e") KEY(F, "f") KEY(G, "g") KEY(H, "h") KEY(I, "i")        \
  KEY(J, "j") KEY(K, "k") KEY(L, "l") KEY(M, "m") KEY(N, "n") KEY(O, "o") KEY(P, "p") KEY(Q, "q") KEY(R, "r")        \
  KEY(S, "s") KEY(T, "t") KEY(U, "u") KEY(V, "v") KEY(W, "w") KEY(X, "x") KEY(Y, "y") KEY(Z, "z")                  \
  KEY(Digit1, "1") KEY(Digit2, "2") KEY(Digit3, "3") KEY(Digit4, "4") KEY(Digit5, "5") KEY(Digit6, "6")         \
  KEY(Digit7, "7") KEY(Digit8, "8") KEY(Digit9, "9") KEY(Digit0, "0")                                       \
  KEY(LeftShift, "leftShift") KEY(RightShift, "rightShift") KEY(LeftAlt, "leftAlt") KEY(RightAlt, "rightAlt") \
  KEY(LeftCtrl, "leftCtrl") KEY(RightCtrl, "rightCtrl") KEY(Escape, "escape")                             \
  KEY(LeftArrow, "leftArrow") KEY(RightArrow, "rightArrow") KEY(UpArrow, "upArrow") KEY(DownArrow, "downArrow") \
  KEY(Backspace, "backspace") KEY(PageDown, "pageDown") KEY(PageUp, "pageUp") KEY(Home, "home") KEY(End, "end") \
  KEY(Insert, "insert") KEY(Delete, "delete") KEY(CapsLock, "capsLock") KEY(NumpadEnter, "numpadEnter")     \
  KEY(Numpad0, "numpad0") KEY(Numpad1, "numpad1") KEY(Numpad2, "numpad2") KEY(Numpad3, "numpad3")           \
  KEY(Numpad4, "numpad4") KEY(Numpad5, "numpad5") KEY(Numpad6, "numpad6") KEY(Numpad7, "numpad7")           \
  KEY(Numpad8, "numpad8") KEY(Numpad9, "numpad9")                                                       \
  KEY(F1, "f1") KEY(F2, "f2") KEY(F3, "f3") KEY(F4, "f4") KEY(F5, "f5") KEY(F6, "f6") KEY(F7, "f7") KEY(F8, "f8")  \
  KEY(F9, "f9") KEY(F10, "f10") KEY(F11, "f11") KEY(F12, "f12")
