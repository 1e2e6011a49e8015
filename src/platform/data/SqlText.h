#pragma once
// The text of a CREATE statement as the engine reads it: its tokens, and
// the definitions between its parentheses, compared without regard to
// blanks, comments, quotes around names or the case of names and keywords.
// Internal to the data layer.

#include "platform/rtl/UnicodeString.h"

#include <QList>

struct SqlToken {
    enum Kind { Word, String, Symbol };
    Kind Type;
    // A word (a keyword or a name, quoted or not) in ASCII lower case and
    // without its quotes; a string literal's text; a symbol as written.
    UnicodeString Text;
    qsizetype Start; // where it stands in the statement's text
    qsizetype End;

    bool operator==(const SqlToken& other) const
    {
        return Type == other.Type && Text == other.Text;
    }
};

// The tokens of sql, comments and blanks left out.
QList<SqlToken> SqlTokens(const UnicodeString& sql);

// The word after CREATE and its modifiers (TEMP, UNIQUE, VIRTUAL...):
// "table", "index", "view" or "trigger"; empty when sql is no CREATE
// statement.
UnicodeString CreatedKind(const UnicodeString& sql);

// The first difference between two CREATE statements of an object named
// what (such as "table vname"), as a text that quotes the definitions
// concerned as found written: the part before the first parenthesis, each
// definition between commas at the first level of parentheses, and the
// part after the closing one. Empty when they differ in nothing but blanks,
// comments, quotes around names and the case of names and keywords.
UnicodeString StatementDifference(const UnicodeString& what, const UnicodeString& found,
                                  const UnicodeString& wanted);
