// Finding the ":name" parameters of a statement text.

#include "platform/data/ParameterNames.h"

namespace {

bool IsNameCharacter(QChar c)
{
    // A '$' also continues a name, so ":a$b" is the single name "a$b".
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Skips from a quote or comment start at i to just past its end.
qsizetype SkipQuotedOrComment(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    const qsizetype n = sql.size();
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        const qsizetype end = sql.indexOf(close, i + 1);
        // An unterminated quote or comment swallows the rest of the text. A colon inside it is
        // never taken as a parameter.
        return end < 0 ? n : end + 1;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i + 2);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    // Returning i unchanged tells the caller that nothing was skipped at this position.
    return i;
}

} // namespace

QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        // A colon that is not followed by a name character, as in ": x", is passed over.
        if (sql[i] == u':' && i + 1 < sql.size() && IsNameCharacter(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNameCharacter(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            // Names are deduplicated ignoring case, keeping the first spelling and the order of
            // first use. "a=:Id or b=:id" gives only "Id".
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = end;
            continue;
        }
        ++i;
    }
    return names;
}
