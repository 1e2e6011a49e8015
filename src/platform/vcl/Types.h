#pragma once
// Small value types shared by the windows and their events.

#include <cstdint>

using WORD = std::uint16_t;

enum class TShiftStateFlag : unsigned {
    Shift = 1,
    Alt = 2,
    Ctrl = 4,
    Left = 8,
    Right = 16,
    Middle = 32
};
using TShiftState = unsigned; // a set of TShiftStateFlag bits

enum class TCloseAction { caNone, caHide, caFree };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned; // a set of TAnchorKind bits

// Colours as 0xBBGGRR, the system colours as negative placeholders resolved by the painter.
using TColor = std::int32_t;
