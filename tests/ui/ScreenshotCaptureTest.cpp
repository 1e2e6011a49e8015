// The pieces the screenshot mode takes from the platform: files of lines
// with a byte-order mark and CR LF, PNG files, and forms shown unseen and
// pictured from their own painting.

#include "platform/rtl/SaveFile.h"
#include "platform/vcl/FormCapture.h"
#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(SaveLinesUtf8Bom, WritesTheMarkAndEndsEveryLineWithCrLf)
{
    const QString path = testenv::Root() + "/lines.txt";
    // The 200 bytes already in the file are longer than the new text, so a matching read proves
    // the file is replaced, not overwritten in place.
    WriteFile(path, QByteArray(200, 'x')); // replaced whole
    SaveLinesUtf8Bom(path, {"a=b", "selected=EUR | EUR — €", ""});
    // The mark comes once at the start, and every line, the empty last one included, ends with CR
    // LF; non-ASCII text is written as UTF-8.
    EXPECT_EQ(ReadFile(path), QByteArray("\xEF\xBB\xBF"
                                         "a=b\r\n"
                                         "selected=EUR | EUR \xE2\x80\x94 \xE2\x82\xAC\r\n"
                                         "\r\n"));
    // An empty list still writes the mark and nothing else.
    SaveLinesUtf8Bom(path, {});
    EXPECT_EQ(ReadFile(path), QByteArray("\xEF\xBB\xBF"));
}

TEST(SaveLinesUtf8Bom, NamesTheFileThatCannotBeCreated)
{
    // The parent folder does not exist, so the error names the full path followed by the system's
    // reason.
    const QString path = testenv::Root() + "/missing/lines.txt";
    EXPECT_EQ(ErrorOf([&] { SaveLinesUtf8Bom(path, {"a"}); }),
              ("Cannot create file \"" + path + "\". No such file or directory").toStdString());
}

TEST(FormCapture, ShowsTheFormUnseenAndPicturesItsClientArea)
{
    TForm form(nullptr);
    form.SetClientSize(120, 80);
    form.SetColor(clRed);
    // An alpha value of 1 out of 255 gives the opacity of 1/255 checked below, leaving the form
    // all but invisible while it still paints.
    SetAlphaBlendValue(form, 1);
    SetNoActivateTransparent(form);
    MoveToBottom(form, 60, 60);
    form.SetVisible(true);
    UpdateNow(form);

    QWidget* window = form.Widget();
    EXPECT_NEAR(window->windowOpacity(), 1 / 255.0, 0.001);
    EXPECT_TRUE(window->windowFlags().testFlags(Qt::WindowDoesNotAcceptFocus |
                                                Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(window->pos(), QPoint(60, 60));
    EXPECT_TRUE(form.Visible());

    // The picture comes from the form's own painting, so despite the near-zero opacity the saved
    // pixel is pure red; it is taken before the form is hidden.
    const QImage image = GetFormImage(form);
    form.SetVisible(false);
    const QString path = testenv::Root() + "/form.png";
    SavePngToFile(image, path);
    const QImage saved(path, "PNG");
    ASSERT_EQ(saved.size(), QSize(120, 80));
    EXPECT_EQ(saved.pixelColor(60, 40), QColor(Qt::red));

    // A path that runs through a file fails with the system's reason in the same message format.
    EXPECT_EQ(ErrorOf([&] { SavePngToFile(image, testenv::Root() + "/form.png/x.png"); }),
              ("Cannot create file \"" + testenv::Root() + "/form.png/x.png\". Not a directory")
                  .toStdString());
}

} // namespace
