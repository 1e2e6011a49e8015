// Tokens of a statement, read as the engine's tokenizer reads them, and the
// comparison of two CREATE statements definition by definition.

#include "platform/data/SqlText.h"

#include <QStringList>

namespace {

// The engine folds the case of ASCII letters only.
QString AsciiLower(QString text)
{
    // Only A to Z are changed; other letters keep their case, so "Ä" and "ä" stay different words.
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

bool IsWordChar(QChar c)
{
    // Every character from 0x80 on counts as a word character, so a name with letters beyond ASCII
    // is one word.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The statement split at the first level of its parentheses: the part up to
// the first opening one, the definitions between commas, the part from the
// closing one on. Each part is a range of tokens, [first, last).
struct Definitions {
    struct Part {
        qsizetype First = 0;
        qsizetype Last = 0;
    };
    Part Head;
    QList<Part> Items;
    Part Tail;
};

// Only Symbol tokens are looked at, so parentheses and commas inside quoted names and string
// literals never split. Example: CREATE TABLE t(a, b CHECK(a>0)) gives the head "create table t
// (", the items "a" and "b check ( a > 0 )", and the tail ")".
Definitions SplitDefinitions(const QList<SqlToken>& tokens)
{
    Definitions parts;
    int depth = 0;
    qsizetype begin = 0;
    // depth >= 0 stops the scan at a ")" that comes before any "(", which falls through to the
    // single part below.
    for (qsizetype i = 0; i < tokens.size() && depth >= 0; ++i) {
        const SqlToken& token = tokens[i];
        if (token.Type != SqlToken::Symbol)
            continue;
        if (token.Text == u"(" && ++depth == 1) {
            // The head keeps the opening parenthesis and the tail starts with the closing one, so
            // neither is left out of the comparison.
            parts.Head = {0, i + 1};
            begin = i + 1;
        } else if (token.Text == u")" && --depth == 0) {
            parts.Items.append({begin, i});
            parts.Tail = {i, tokens.size()};
            return parts;
        } else if (token.Text == u"," && depth == 1) {
            parts.Items.append({begin, i});
            begin = i + 1;
        }
    }
    // No parentheses that close: the whole statement is one part.
    return Definitions{{0, tokens.size()}, {}, {tokens.size(), tokens.size()}};
}

bool SameTokens(const QList<SqlToken>& a, Definitions::Part pa, const QList<SqlToken>& b,
                Definitions::Part pb)
{
    // Parts of different lengths differ at once; tokens compare by kind and text only, never by
    // their place in the text.
    if (pa.Last - pa.First != pb.Last - pb.First)
        return false;
    for (qsizetype i = 0; i < pa.Last - pa.First; ++i)
        if (!(a[pa.First + i] == b[pb.First + i]))
            return false;
    return true;
}

// The text of a part as written in sql.
QString Written(const QString& sql, const QList<SqlToken>& tokens, Definitions::Part part)
{
    // An empty part, such as a definition that one statement lacks, gives an empty text, which
    // PartDifference reads as absent.
    if (part.Last <= part.First)
        return {};
    const qsizetype start = tokens[part.First].Start;
    // The slice runs from the first token's start to the last token's end, so comments inside the
    // part stay as written and those around it are dropped.
    return sql.mid(start, tokens[part.Last - 1].End - start);
}

QString PartDifference(const QString& what, const QString& found, const QString& wanted)
{
    // Example: found "c TEXT" and wanted "c INTEGER" in table t give "table t has c TEXT in place
    // of c INTEGER".
    if (!found.isEmpty() && !wanted.isEmpty())
        return QStringLiteral("%1 has %2 in place of %3").arg(what, found, wanted);
    if (!found.isEmpty())
        return QStringLiteral("%1 has %2 of its own").arg(what, found);
    return QStringLiteral("%1 lacks %2").arg(what, wanted);
}

} // namespace

QList<SqlToken> SqlTokens(const UnicodeString& sql)
{
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A -- comment runs to the end of its line; the newline is then skipped as a blank.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        const qsizetype start = i;
        SqlToken token{SqlToken::Symbol, {}, start, start};
        // A doubled closing quote stands for one quote, except inside brackets, which end at the
        // first "]"; an unclosed quote runs to the end. Example: "a""b" gives the word a"b.
        if (c == u'"' || c == u'`' || c == u'[' || c == u'\'') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString text;
            for (++i; i < n; ++i) {
                if (sql[i] != close) {
                    text += sql[i];
                } else if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                    text += close;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Single quotes make a string literal, which keeps its case; any other quote makes a
            // name, lowered like an unquoted one, so "Name" and name compare equal.
            token.Type = c == u'\'' ? SqlToken::String : SqlToken::Word;
            token.Text = c == u'\'' ? text : AsciiLower(text);
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(sql[i + 1]))) {
            while (i < n && (IsWordChar(sql[i]) || sql[i] == u'.' ||
                             ((sql[i] == u'+' || sql[i] == u'-') &&
                              (sql[i - 1] == u'e' || sql[i - 1] == u'E'))))
                ++i;
            token.Text = AsciiLower(sql.mid(start, i - start));
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            token.Type = SqlToken::Word;
            token.Text = AsciiLower(sql.mid(start, i - start));
        } else {
            static const QStringList pairs = {"<=", ">=", "!=", "<>", "==", "||", "<<", ">>", "->"};
            // A two-character operator is one token, so "<=" never equals "<" followed by "="; any
            // other character is a symbol of its own.
            i += pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            token.Text = sql.mid(start, i - start);
        }
        token.End = i;
        tokens.append(token);
    }
    return tokens;
}

UnicodeString CreatedKind(const UnicodeString& sql)
{
    const QList<SqlToken> tokens = SqlTokens(sql);
    // Example: CREATE UNIQUE INDEX gives "index" and CREATE VIRTUAL TABLE gives "table"; any other
    // word, or a token that is not a word, before the kind gives empty.
    if (tokens.isEmpty() || tokens[0].Type != SqlToken::Word || tokens[0].Text != u"create")
        return {};
    for (qsizetype i = 1; i < tokens.size() && tokens[i].Type == SqlToken::Word; ++i) {
        const QString& word = tokens[i].Text;
        if (word == u"table" || word == u"index" || word == u"view" || word == u"trigger")
            return word;
        if (word != u"temp" && word != u"temporary" && word != u"unique" && word != u"virtual")
            return {};
    }
    return {};
}

UnicodeString StatementDifference(const UnicodeString& what, const UnicodeString& found,
                                  const UnicodeString& wanted)
{
    const QList<SqlToken> got = SqlTokens(found);
    const QList<SqlToken> want = SqlTokens(wanted);
    const Definitions gotParts = SplitDefinitions(got);
    const Definitions wantParts = SplitDefinitions(want);
    const auto differs = [&](Definitions::Part g, Definitions::Part w) {
        return SameTokens(got, g, want, w)
                   ? QString()
                   : PartDifference(what, Written(found, got, g), Written(wanted, want, w));
    };
    // The head is compared first, then the definitions by place, then the tail; a definition that
    // only one side has is compared with an empty part, so it is reported as one of its own or one
    // that is lacking.
    if (const QString head = differs(gotParts.Head, wantParts.Head); !head.isEmpty())
        return head;
    const qsizetype items = std::max(gotParts.Items.size(), wantParts.Items.size());
    for (qsizetype i = 0; i < items; ++i) {
        const Definitions::Part none{0, 0};
        const QString item = differs(i < gotParts.Items.size() ? gotParts.Items[i] : none,
                                     i < wantParts.Items.size() ? wantParts.Items[i] : none);
        if (!item.isEmpty())
            return item;
    }
    return differs(gotParts.Tail, wantParts.Tail);
}
