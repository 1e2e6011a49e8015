// Case folding of currency names: ICU's u_strFoldCase, reached at run time
// in the library that gives the currency names, else Qt's folding.

#include "catalogue/CurrencyNameCase.h"

#include "catalogue/IcuCurrencyName.h"
#include "platform/rtl/Locale.h"

#include <cstdint>

namespace {

// u_strFoldCase(dest, destCapacity, src, srcLength, options, status): the
// length of the folded text; status above 0 is an error.
using UStrFoldCase = int32_t (*)(char16_t* dest, int32_t destCapacity, const char16_t* src,
                                 int32_t srcLength, uint32_t options, int32_t* status);

constexpr uint32_t IcuFoldDefault = 0;         // U_FOLD_CASE_DEFAULT
constexpr uint32_t IcuFoldExcludeSpecialI = 1; // U_FOLD_CASE_EXCLUDE_SPECIAL_I
constexpr int32_t IcuBufferOverflow = 15;      // U_BUFFER_OVERFLOW_ERROR

bool g_useIcu = true;

// Sought once per process; a library that yields the function stays loaded.
UStrFoldCase IcuFoldFunction()
{
    static const UStrFoldCase function =
        reinterpret_cast<UStrFoldCase>(FindIcuSymbol(IcuCaseFoldingSymbol()));
    return g_useIcu ? function : nullptr;
}

// True when the user's default locale is of a language with the Turkic
// pairs of dotted and dotless i.
bool UsesTurkicCase()
{
    const QString language = UserDefaultLocaleName().section(QLatin1Char('-'), 0, 0).toLower();
    return language == QLatin1String("tr") || language == QLatin1String("az");
}

QString FoldWithIcu(UStrFoldCase fold, const QString& text, bool turkic)
{
    const uint32_t options = turkic ? IcuFoldExcludeSpecialI : IcuFoldDefault;
    const auto* source = reinterpret_cast<const char16_t*>(text.utf16());
    QString folded(text.size() * 3 + 1, Qt::Uninitialized);
    int32_t status = 0;
    int32_t length = fold(reinterpret_cast<char16_t*>(folded.data()), int32_t(folded.size()),
                          source, int32_t(text.size()), options, &status);
    if (status == IcuBufferOverflow) {
        folded.resize(length);
        status = 0;
        length = fold(reinterpret_cast<char16_t*>(folded.data()), int32_t(folded.size()), source,
                      int32_t(text.size()), options, &status);
    }
    if (status > 0)
        return {};
    folded.truncate(length);
    return folded;
}

QString FoldWithQt(QString text, bool turkic)
{
    if (turkic)
        for (QChar& c : text) {
            if (c == QChar(0x0049))      // I
                c = QChar(0x0131);       // ı
            else if (c == QChar(0x0130)) // İ
                c = QChar(0x0069);       // i
        }
    return text.toCaseFolded();
}

QString Fold(const QString& text, bool turkic)
{
    if (const UStrFoldCase fold = IcuFoldFunction()) {
        const QString folded = FoldWithIcu(fold, text, turkic);
        if (!folded.isNull())
            return folded;
    }
    return FoldWithQt(text, turkic);
}

} // namespace

bool SameNameIgnoringCase(const UnicodeString& a, const UnicodeString& b)
{
    return ContainsNameIgnoringCase(QStringList{a}, b);
}

bool ContainsNameIgnoringCase(const QStringList& names, const UnicodeString& name)
{
    const bool turkic = UsesTurkicCase();
    const QString wanted = Fold(name, turkic);
    for (const QString& candidate : names)
        if (candidate.size() == name.size() && Fold(candidate, turkic) == wanted)
            return true;
    return false;
}

void UseIcuCaseFolding(bool use)
{
    g_useIcu = use;
}
