#pragma once
// Qt key events in the terms of the key handlers: the Windows virtual-key
// code of the key and the shift state of the modifiers.

#include "platform/vcl/Types.h"

class QKeyEvent;

// The virtual-key code of the event's key; 0 for a key that has none here.
// The digits of the keypad have their own codes.
WORD VirtualKey(const QKeyEvent* event);
// Shift, Alt and Ctrl of the event's modifiers.
TShiftState ShiftOf(const QKeyEvent* event);
