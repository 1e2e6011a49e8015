// The money field over QLineEdit and its drop-down calculator: a popup of
// buttons that keeps a running value and one pending operation.

#include "platform/vcl/AdvMoneyEdit.h"

#include "platform/rtl/FormatSettings.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// A small calculator: a grey case with a display strip and keys.
QIcon CalculatorGlyph()
{
    // Drawn into a transparent 16 by 16 pixmap: an outlined 11 by 15 case from x 2, a green strip
    // across its top and a 3 by 3 grid of 2-pixel keys spaced 3 pixels apart.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
    painter.drawRect(2, 0, 11, 15);
    painter.fillRect(QRect(4, 2, 8, 3), QColor(0x9F, 0xC8, 0x8E));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            painter.fillRect(QRect(4 + 3 * col, 7 + 3 * row, 2, 2), QColor(0x40, 0x40, 0x40));
    return QIcon(pixmap);
}

double ParseMoney(QString text)
{
    text.replace(',', '.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// The calculator popup. Digits build the entry; an operation key applies the
// pending operation to the running value; "=" applies it and closes.
class CalculatorPopup : public QWidget {
public:
    // A Qt::Popup child of the field that is deleted when it closes, which nulls the field's
    // QPointer so that DropDown can open a new one.
    CalculatorPopup(TAdvMoneyEdit& edit) : QWidget(edit.Widget(), Qt::Popup), edit_(edit)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        const TCalculatorLook& look = edit.CalculatorLook;
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ToQColor(look.Color));
        setPalette(palette);
        auto* grid = new QGridLayout(this);
        grid->setSpacing(3);
        grid->setContentsMargins(4, 4, 4, 4);
        // Rows of the key grid; the null entry leaves the bottom-right cell, under "=", empty.
        const char* keys[4][5] = {{"7", "8", "9", "/", "C"},
                                  {"4", "5", "6", "*", "<"},
                                  {"1", "2", "3", "-", "="},
                                  {"0", "00", ",", "+", nullptr}};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!keys[row][col])
                    continue;
                const QString key = keys[row][col];
                auto* button = new QPushButton(key, this);
                button->setFixedSize(look.ButtonWidth, look.ButtonHeight);
                button->setFont(ToQFont(look.Font));
                button->setFocusPolicy(Qt::NoFocus);
                button->setStyleSheet(
                    QString("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                            " border-radius: 4px; } QPushButton:pressed { background: %3; }")
                        .arg(ToQColor(look.ButtonColor).name(), ToQColor(look.Font.Color).name(),
                             ToQColor(look.ButtonColor).darker(140).name()));
                QObject::connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
                grid->addWidget(button, row, col);
            }
        // The calculator starts from the field's value; with no pending operation the first entry
        // typed replaces it, while an operation key pressed first works on it, so "12,50" then "+
        // 3 =" gives 15.50.
        value_ = ParseMoney(edit.Text());
    }

    void Press(const QString& key)
    {
        // isDigit on the first character covers "00" too; the first digit after an operation
        // starts a new entry instead of extending the old one.
        if (key[0].isDigit()) {
            entry_ = fresh_ ? key : entry_ + key;
            fresh_ = false;
            Show(entry_);
        } else if (key == ",") {
            // A separator on a fresh entry gives "0."; a second separator within one entry is
            // ignored.
            if (fresh_)
                entry_ = "0";
            if (!entry_.contains('.'))
                entry_ += '.';
            fresh_ = false;
            Show(entry_);
        } else if (key == "<") {
            entry_.chop(1);
            Show(entry_.isEmpty() ? "0" : entry_);
        } else if (key == "C") {
            entry_.clear();
            value_ = 0;
            pending_ = QChar();
            fresh_ = true;
            Show("0");
        } else {
            // Each operation key first settles the pending one, so "2 + 3 *" shows 5 and then
            // multiplies it.
            Apply();
            pending_ = key == "=" ? QChar() : key[0];
            if (key == "=")
                close();
        }
    }

private:
    void Apply()
    {
        // With no entry since the last key, the value stays and only the operation changes: "5 + -
        // 3 =" gives 2.
        if (!fresh_) {
            const double entry = ParseMoney(entry_);
            switch (pending_.unicode()) {
            case '+':
                value_ += entry;
                break;
            case '-':
                value_ -= entry;
                break;
            case '*':
                value_ *= entry;
                break;
            case '/':
                // Division by zero yields 0 rather than infinity.
                value_ = entry != 0 ? value_ / entry : 0;
                break;
            default:
                value_ = entry;
                break;
            }
        }
        fresh_ = true;
        entry_.clear();
        // The value is shown with Precision decimals, for example 15.5 as "15.50" when Precision
        // is 2.
        Show(QString::number(value_, 'f', edit_.Precision));
    }

    // Puts a number written with "." into the field in the user's form.
    void Show(QString entry)
    {
        entry.replace('.', FormatSettings().DecimalSeparator);
        edit_.SetText(entry);
    }

    TAdvMoneyEdit& edit_;
    double value_ = 0;
    QString entry_;
    QChar pending_;
    bool fresh_ = true;
};

} // namespace

// The field: repaints its background as focus and enabled state change.
class MoneyField : public QLineEdit {
public:
    explicit MoneyField(TAdvMoneyEdit* edit) : edit_(edit) {}
    // The open calculator, if any; the QPointer turns null when the popup deletes itself on
    // closing.
    QPointer<QWidget> calculator;

protected:
    void changeEvent(QEvent* event) override
    {
        QLineEdit::changeEvent(event);
        // The background follows enabled state and focus, so each such change reruns
        // UpdateBackground after the base handler.
        if (event->type() == QEvent::EnabledChange)
            edit_->UpdateBackground();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        edit_->UpdateBackground();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        edit_->UpdateBackground();
    }

private:
    TAdvMoneyEdit* edit_;
};

TAdvMoneyEdit::TAdvMoneyEdit(TComponent* AOwner) : TWinControl(AOwner, new MoneyField(this))
{
    SetColor(clWindow);
    QLineEdit* line = LineEdit();
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KeepDesignedAlignment(*line);
    // Accepts an optional minus, digits, and one '.' or ',' followed by digits.
    line->setValidator(
        new QRegularExpressionValidator(QRegularExpression("-?[0-9]*([.,][0-9]*)?"), line));
    QAction* button = line->addAction(CalculatorGlyph(), QLineEdit::TrailingPosition);
    // The line edit is the connection's context, so the connection ends when the line edit is
    // destroyed.
    QObject::connect(button, &QAction::triggered, line, [this] { DropDown(); });
    UpdateBackground();
}

QLineEdit* TAdvMoneyEdit::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

UnicodeString TAdvMoneyEdit::Text() const
{
    return LineEdit()->text();
}

void TAdvMoneyEdit::SetText(const UnicodeString& text)
{
    LineEdit()->setText(text);
}

void TAdvMoneyEdit::DropDown()
{
    auto* field = static_cast<MoneyField*>(Widget());
    if (field->calculator)
        return;
    auto* popup = new CalculatorPopup(*this);
    field->calculator = popup;
    popup->adjustSize();
    // Placed just under the field with its right edge on the field's right edge; adjustSize runs
    // first so that the popup's width is known.
    popup->move(field->mapToGlobal(QPoint(field->width() - popup->width(), field->height())));
    popup->show();
}

void TAdvMoneyEdit::UpdateBackground()
{
    QLineEdit* line = LineEdit();
    TColor color = clWindow;
    // Disabled wins over focus; a field that is neither gets the window colour.
    if (!line->isEnabled())
        color = DisabledColor;
    else if (line->hasFocus())
        color = FocusColor;
    QPalette palette = line->palette();
    // Only the Base role changes, the one a line edit fills its text area with.
    palette.setColor(QPalette::Base, ToQColor(color));
    line->setPalette(palette);
}
