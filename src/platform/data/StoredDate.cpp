// The stored form of date-time values.

#include "platform/data/StoredDate.h"

// At exactly midnight only the date is stored, so 2024-05-17 00:00:00.000 gives "2024-05-17"; any
// nonzero part, even 1 ms, adds the whole time with milliseconds.
UnicodeString DateTimeToStoredText(const TDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QString day = QString::asprintf("%.4d-%.2d-%.2d", date.year(), date.month(), date.day());
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0 && time.msec() == 0)
        return day;
    return day + QString::asprintf(" %.2d:%.2d:%.2d.%.3d", time.hour(), time.minute(),
                                   time.second(), time.msec());
}

QDate StoredTextToDate(const UnicodeString& text)
{
    // Positions 4 and 7 must be dashes and the other eight digits; anything after position 9 is
    // ignored.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < u'0' || text[i] > u'9')
            return QDate();
    // A date out of range, such as month 13, makes the QDate constructor give an invalid date.
    return QDate(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}
