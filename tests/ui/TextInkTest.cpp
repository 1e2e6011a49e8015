// Labels that size themselves to their text hold all of its ink, in the
// fonts that actually draw it, fallback fonts included: the splash window's
// rights line and the about box's version line in every language. Latin
// texts keep the designed heights, and the rights line stays inside the
// splash window, its bottom edge on the window's.

#include "support/MainWindowFixture.h"

#include "i18n/Languages.h"
#include "platform/vcl/DesignFonts.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace {

// The box of the ink of label's text, drawn where the label draws it but
// without clipping, in the label's coordinates; empty without ink.
QRect InkOf(const TLabel& label)
{
    const int margin = 40;
    const QWidget* widget = label.Widget();
    QImage image(widget->width() + 2 * margin, widget->height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(widget->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(margin, margin, widget->width(), widget->height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.Caption());
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x - margin, y - margin, 1, 1);
    return ink;
}

bool LatinScript(const QString& code)
{
    return !QStringList({"ru", "zh", "ja", "ko", "ar", "fa", "vi"}).contains(code);
}

class TextInk : public StartedMainWindow {
protected:
    void SetUp() override
    {
        RegisterDesignFonts();
        StartedMainWindow::SetUp();
        Application->CreateForm(Form2);
    }
};

} // namespace

TEST_F(TextInk, SelfSizingLabelsHoldAllTheirInkInEveryLanguage)
{
    if (!QFontDatabase::hasFamily("Tahoma"))
        GTEST_SKIP() << "no Tahoma (scripts/setup installs fonts-wine)";
    for (int language = 0; language < LanguageCount(); ++language) {
        const QString code = QString::fromUtf16(LanguageCode(language));
        SCOPED_TRACE(code.toStdString());
        SetCurrentLanguage(language);
        Form3->ApplyLanguage();
        Form2->FormShow(Form2);
        for (TLabel* label : {Form3->Label1, Form2->Label1}) {
            SCOPED_TRACE(label->Caption().toStdString());
            const QRect box(0, 0, label->Width(), label->Height());
            const QRect ink = InkOf(*label);
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(box.contains(ink))
                << testing::PrintToString(ink) << " in " << testing::PrintToString(box);
        }
        TLabel* rights = Form3->Label1;
        EXPECT_EQ(rights->Top() + rights->Height(), Form3->ClientHeight());
        if (LatinScript(code)) {
            EXPECT_EQ(rights->Height(), 13);
            EXPECT_EQ(rights->Top(), 302);
            EXPECT_EQ(Form2->Label1->Height(),
                      QFontMetrics(Form2->Label1->Widget()->font()).height());
        }
    }
}
