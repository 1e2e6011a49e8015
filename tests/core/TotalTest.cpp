// The total of a count and its display text: the number rules as tables,
// the range limits and the dash rule.

#include "core/Total.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// These are the int64 limits, used as exact totals at both ends of the range. Both still show as
// dashes on ten digits.
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

} // namespace

// Each case sets LC_NUMERIC, sums denomination × quantity over the rows in ten-thousandths and
// checks the ten-digit text. For example, 5000×2 + 1000×3 = 13000 is stored as 130000000.
TEST(Total, IsTheExactSumOfQuantityTimesDenomination)
{
    const struct {
        const char* numeric; // LC_NUMERIC
        // A row that does not parse adds nothing. Quantities must fit a 32-bit int: 2147483647 and
        // -2147483648 count, while one beyond either end adds nothing.
        CountRows rows;      // denomination, quantity
        // Denominations are rounded to a ten-thousandth, half to even, before multiplying. So
        // 0.00015 and 0.00025 both give 2, and 0.00025 × 3 gives 6, not 8.
        std::int64_t total;  // ten-thousandths
        // The LC_NUMERIC decimal separator is used both to read and to show. Under de_DE, "0,5" ×
        // 3 shows "1,5" while "0.5" adds nothing, and under ar_SA only the Arabic separator
        // parses.
        QString shown;       // on ten digits
    } cases[] = {
        {"en_US", {}, 0, u"0"_s},
        {"en_US", {{u"5000"_s, u"2"_s}, {u"1000"_s, u"3"_s}}, 130000000, u"13000"_s},
        {"en_US", {{u"100"_s, u""_s}, {u""_s, u"5"_s}, {u"50"_s, u"1 "_s}}, 0, u"0"_s},
        {"en_US", {{u"100"_s, u"-2"_s}}, -2000000, u"-200"_s},
        {"en_US",
         {{u" 20 "_s, u" +3"_s}, {u"1e1"_s, u"$A"_s}, {u"1"_s, u"0x10"_s}},
         1760000,
         u"176"_s},
        {"en_US", {{u"0.5"_s, u"1"_s}}, 5000, u"0.5"_s},
        {"en_US", {{u"0,5"_s, u"1"_s}, {u"1,000"_s, u"1"_s}, {u"\t5"_s, u"1"_s}}, 0, u"0"_s},
        {"de_DE", {{u"0,5"_s, u"3"_s}}, 15000, u"1,5"_s},
        {"de_DE", {{u"0.5"_s, u"3"_s}}, 0, u"0"_s},
        {"ar_SA", {{u"2\u066B5"_s, u"1"_s}, {u"0.5"_s, u"1"_s}}, 25000, u"2\u066B5"_s},
        {"en_US", {{u"0.00015"_s, u"1"_s}}, 2, u"0.0002"_s},
        {"en_US", {{u"0.00025"_s, u"1"_s}}, 2, u"0.0002"_s},
        {"en_US", {{u"0.00025"_s, u"3"_s}}, 6, u"0.0006"_s},
        {"en_US", {{u"1"_s, u"2147483647"_s}}, 21474836470000, u"2147483647"_s},
        {"en_US", {{u"1"_s, u"2147483648"_s}, {u"1"_s, u"-2147483649"_s}}, 0, u"0"_s},
        {"en_US", {{u"1"_s, u"-2147483648"_s}}, -21474836480000, u"----------"_s},
        // The range limits, and a sum that leaves the range on its way only.
        {"en_US", {{u"922337203685477.5807"_s, u"1"_s}}, Max, u"----------"_s},
        {"en_US", {{u"-922337203685477.5808"_s, u"1"_s}}, Min, u"----------"_s},
        {"en_US",
         {{u"922337203685477.5807"_s, u"-1"_s}, {u"0.0001"_s, u"-1"_s}},
         Min,
         u"----------"_s},
        {"en_US", {{u"922337203685477.5808"_s, u"1"_s}}, 0, u"0"_s},
        {"en_US",
         {{u"500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"-1"_s}},
         5000000000000000000,
         u"----------"_s},
        {"en_US",
         {{u"-500000000000000"_s, u"1"_s},
          {u"-500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"1"_s}},
         -5000000000000000000,
         u"----------"_s},
    };
    // A sum may leave the int64 range on the way and come back, as 5e14 + 5e14 − 5e14 = 5e18
    // ten-thousandths shows. A denomination above the range is a row that adds nothing.
    for (const auto& c : cases) {
        testenv::SetEnv("LC_NUMERIC", QString(c.numeric) + ".UTF-8");
        const std::optional<Currency> total = CountTotal(c.rows);
        // ASSERT stops at the first case with no total, since the checks after it dereference the
        // optional.
        ASSERT_TRUE(total) << c.numeric << " " << c.shown.toStdString();
        EXPECT_EQ(total->Value, c.total) << c.numeric << " " << c.shown.toStdString();
        EXPECT_EQ(TotalText(total, 10), c.shown) << c.numeric;
    }
}

// Outside the range there is no total, and the display shows dashes.
TEST(Total, OutsideTheRangeThereIsNoneAndDashesShow)
{
    // Each set of rows leaves the range: Max plus one ten-thousandth, Min minus one, or a product
    // such as 500000000000000 × 2 = 1e19 ten-thousandths, which is above Max (about 9.22e18).
    const CountRows counts[] = {
        {{u"922337203685477.5807"_s, u"1"_s}, {u"0.0001"_s, u"1"_s}},
        {{u"-922337203685477.5808"_s, u"1"_s}, {u"0.0001"_s, u"-1"_s}},
        {{u"922337203685477"_s, u"2147483647"_s}},
        {{u"500000000000000"_s, u"2"_s}},
        // A product outside the range gives no total, even when the sum
        // of all products would lie within it.
        {{u"922337203685477"_s, u"2147483647"_s},
         {u"922337203685477"_s, u"-2147483647"_s},
         {u"0.05"_s, u"1"_s}},
    };
    for (const CountRows& rows : counts) {
        const std::optional<Currency> total = CountTotal(rows);
        EXPECT_FALSE(total) << rows[0].Denomination.toStdString();
        // A missing total shows as one dash per display digit.
        EXPECT_EQ(TotalText(total, 10), u"----------"_s);
    }
}

TEST(Total, TextIsTheTotalOrADashOnEveryDigitTheDisplayHas)
{
    const struct {
        std::int64_t total; // ten-thousandths
        int digits;
        QString shown;
    } cases[] = {
        {0, 10, u"0"_s},
        {125000000, 10, u"12500"_s},
        {500, 10, u"0.05"_s},
        {-35000, 10, u"-3.5"_s},
        {99999999990000, 10, u"9999999999"_s},
        {100000000000000, 10, u"----------"_s},
        {123456782500, 10, u"----------"_s},
        {-10000000000000, 10, u"----------"_s},
        {1234560000, 6, u"123456"_s},
        {12345670000, 6, u"------"_s},
        {-12345, 6, u"------"_s},
        {100000000000000, 12, u"10000000000"_s},
    };
    // Currency is built directly from ten-thousandths here, without going through CountTotal.
    for (const auto& c : cases)
        EXPECT_EQ(TotalText(Currency{c.total}, c.digits), c.shown) << c.total;
}
