#pragma once
// What a form needs to be pictured without being seen: alpha blending, a
// window that takes neither the focus nor mouse input, a place at the
// bottom of the stacking order, painting on demand, the client area's
// image as the form paints itself, and PNG files of such images.

#include "platform/rtl/UnicodeString.h"
#include "platform/vcl/Forms.h"

#include <QImage>

// Alpha blending of the whole window, 0 (transparent) to 255 (opaque). It
// shows where the window system composites windows.
void SetAlphaBlendValue(TForm& form, int value);

// The window takes no focus and is not activated when it shows, and mouse
// input passes through it to what lies below.
void SetNoActivateTransparent(TForm& form);

// Moves the window's outer top-left corner to the screen point (x, y), its
// size unchanged, and lowers it to the bottom of the stacking order.
void MoveToBottom(TForm& form, int x, int y);
// Lowers the window to the bottom of the stacking order, where it stands.
void LowerToBottom(TForm& form);

// Paints a shown form and all its controls now.
void UpdateNow(TForm& form);

// The client area, painted by the form and its controls into an image of
// the client area's size (96 dpi pixels); neither the frame nor the menu
// bar is in it. The form need not be shown.
QImage GetFormImage(const TForm& form);

// Saves image as a PNG file at path, replacing a file of that path. Errors
// as SaveBytesToFile.
void SavePngToFile(const QImage& image, const UnicodeString& path);
