// Picturing forms. The window flags stand in for the extended styles
// "no activate" and "transparent", the window opacity for alpha blending.

#include "platform/vcl/FormCapture.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SaveFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

void SetAlphaBlendValue(TForm& form, int value)
{
    // The value is clamped before it is scaled: 300 becomes 1.0, 128 about 0.502, and -5 becomes
    // 0.
    form.Widget()->setWindowOpacity(std::clamp(value, 0, 255) / 255.0);
}

void SetNoActivateTransparent(TForm& form)
{
    QWidget* window = form.Widget();
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // SetWindowFlags shows a shown window again, since setWindowFlags hides it.
    form.SetWindowFlags(window->windowFlags() | Qt::WindowDoesNotAcceptFocus |
                        Qt::WindowTransparentForInput);
}

void MoveToBottom(TForm& form, int x, int y)
{
    // The move comes before the lowering, so the window sinks at its new place.
    form.Widget()->move(x, y);
    LowerToBottom(form);
}

void LowerToBottom(TForm& form)
{
    form.Widget()->lower();
}

void UpdateNow(TForm& form)
{
    form.Widget()->repaint();
}

QImage GetFormImage(const TForm& form)
{
    // Only the client widget is rendered, so neither the frame nor the menu bar is in the image.
    QWidget* client = form.ClientWidget();
    QImage image(client->size(), QImage::Format_RGB32);
    // Filling with the form's colour first means pixels that render leaves untouched show the
    // background, not uninitialised memory.
    image.fill(client->palette().color(QPalette::Window));
    client->render(&image, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void SavePngToFile(const QImage& image, const UnicodeString& path)
{
    QByteArray data;
    QBuffer buffer(&data);
    // The PNG is encoded in memory first, so an encoding error throws before any file at path is
    // touched.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw Exception("Cannot save the picture \"" + path + "\": " + writer.errorString());
    SaveBytesToFile(path, data);
}
