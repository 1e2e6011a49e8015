// The currency catalogue: 78 currencies in list order, and the look-ups
// over it.

#include "catalogue/CurrencyCatalogue.h"

#include <QStringView>

// Each row holds a currency code, its English name and its banknote denominations as one
// space-separated text, largest first (USD: "100 50 20 10 5 2 1"). The number in each row's
// comment is the index CatalogueEntry takes for it, so a row added or moved in the middle shifts
// the index of every row after it. The codes are the keys that FindCatalogueEntry matches against.
const CatalogueRow CurrencyCatalogue[CatalogueSize] = {
    /*  0 */ {u"USD", u"US Dollar", u"100 50 20 10 5 2 1"},
    /*  1 */ {u"EUR", u"Euro", u"500 200 100 50 20 10 5"},
    /*  2 */ {u"GBP", u"British Pound", u"50 20 10 5"},
    /*  3 */ {u"CHF", u"Swiss Franc", u"1000 200 100 50 20 10"},
    /*  4 */ {u"JPY", u"Japanese Yen", u"10000 5000 2000 1000"},
    /*  5 */ {u"CNY", u"Chinese Yuan", u"100 50 20 10 5 1"},
    /*  6 */ {u"RUB", u"Russian Ruble", u"5000 2000 1000 500 200 100 50 10"},
    /*  7 */ {u"PLN", u"Polish Zloty", u"500 200 100 50 20 10"},
    /*  8 */ {u"CZK", u"Czech Koruna", u"5000 2000 1000 500 200 100"},
    /*  9 */ {u"HUF", u"Hungarian Forint", u"20000 10000 5000 2000 1000 500"},
    /* 10 */ {u"RON", u"Romanian Leu", u"500 200 100 50 20 10 5 1"},
    /* 11 */ {u"RSD", u"Serbian Dinar", u"5000 2000 1000 500 200 100 50 20 10"},
    /* 12 */ {u"TRY", u"Turkish Lira", u"200 100 50 20 10 5"},
    /* 13 */ {u"UAH", u"Ukrainian Hryvnia", u"1000 500 200 100 50 20"},
    /* 14 */ {u"BYN", u"Belarusian Ruble", u"500 200 100 50 20 10 5"},
    /* 15 */ {u"KZT", u"Kazakhstani Tenge", u"20000 10000 5000 2000 1000 500"},
    /* 16 */ {u"UZS", u"Uzbekistani Som", u"200000 100000 50000 20000 10000 5000 2000 1000"},
    /* 17 */ {u"GEL", u"Georgian Lari", u"200 100 50 20 10 5"},
    /* 18 */ {u"AMD", u"Armenian Dram", u"50000 20000 10000 5000 2000 1000"},
    /* 19 */ {u"AZN", u"Azerbaijani Manat", u"200 100 50 20 10 5 1"},
    /* 20 */ {u"AED", u"UAE Dirham", u"1000 500 200 100 50 20 10 5"},
    /* 21 */ {u"SAR", u"Saudi Riyal", u"500 100 50 10 5"},
    /* 22 */ {u"ILS", u"Israeli New Shekel", u"200 100 50 20"},
    /* 23 */ {u"IRR", u"Iranian Rial", u"1000000 500000 100000 50000 20000 10000"},
    /* 24 */ {u"EGP", u"Egyptian Pound", u"200 100 50 20 10 5 1"},
    /* 25 */ {u"MAD", u"Moroccan Dirham", u"200 100 50 20"},
    /* 26 */ {u"NGN", u"Nigerian Naira", u"1000 500 200 100 50 20 10 5"},
    /* 27 */ {u"ZAR", u"South African Rand", u"200 100 50 20 10"},
    /* 28 */ {u"INR", u"Indian Rupee", u"500 200 100 50 20 10"},
    /* 29 */ {u"PKR", u"Pakistani Rupee", u"5000 1000 500 100 50 20 10"},
    /* 30 */ {u"BDT", u"Bangladeshi Taka", u"1000 500 200 100 50 20 10 5 2"},
    /* 31 */ {u"IDR", u"Indonesian Rupiah", u"100000 50000 20000 10000 5000 2000 1000"},
    /* 32 */ {u"VND", u"Vietnamese Dong", u"500000 200000 100000 50000 20000 10000 5000 2000 1000"},
    /* 33 */ {u"THB", u"Thai Baht", u"1000 500 100 50 20"},
    /* 34 */ {u"PHP", u"Philippine Peso", u"1000 500 200 100 50 20"},
    /* 35 */ {u"MYR", u"Malaysian Ringgit", u"100 50 20 10 5 1"},
    /* 36 */ {u"SGD", u"Singapore Dollar", u"1000 100 50 10 5 2"},
    /* 37 */ {u"KRW", u"South Korean Won", u"50000 10000 5000 1000"},
    /* 38 */ {u"HKD", u"Hong Kong Dollar", u"1000 500 100 50 20 10"},
    /* 39 */ {u"TWD", u"New Taiwan Dollar", u"2000 1000 500 200 100"},
    /* 40 */ {u"AUD", u"Australian Dollar", u"100 50 20 10 5"},
    /* 41 */ {u"CAD", u"Canadian Dollar", u"100 50 20 10 5"},
    /* 42 */ {u"MXN", u"Mexican Peso", u"1000 500 200 100 50 20"},
    /* 43 */ {u"BRL", u"Brazilian Real", u"200 100 50 20 10 5 2"},
    /* 44 */ {u"ARS", u"Argentine Peso", u"20000 10000 2000 1000 500 200 100"},
    /* 45 */ {u"COP", u"Colombian Peso", u"100000 50000 20000 10000 5000 2000"},
    /* 46 */ {u"PEN", u"Peruvian Sol", u"200 100 50 20 10"},
    /* 47 */ {u"CLP", u"Chilean Peso", u"20000 10000 5000 2000 1000"},
    /* 48 */ {u"UYU", u"Uruguayan Peso", u"2000 1000 500 200 100 50 20"},
    /* 49 */ {u"BOB", u"Bolivian Boliviano", u"200 100 50 20 10"},
    /* 50 */ {u"PYG", u"Paraguayan Guarani", u"100000 50000 20000 10000 5000 2000"},
    /* 51 */ {u"DOP", u"Dominican Peso", u"2000 1000 500 200 100 50"},
    /* 52 */ {u"GTQ", u"Guatemalan Quetzal", u"200 100 50 20 10 5 1"},
    /* 53 */ {u"CRC", u"Costa Rican Colon", u"20000 10000 5000 2000 1000"},
    /* 54 */ {u"NZD", u"New Zealand Dollar", u"100 50 20 10 5"},
    /* 55 */ {u"SEK", u"Swedish Krona", u"1000 500 200 100 50 20"},
    /* 56 */ {u"NOK", u"Norwegian Krone", u"1000 500 200 100 50"},
    /* 57 */ {u"DKK", u"Danish Krone", u"1000 500 200 100 50"},
    /* 58 */ {u"MDL", u"Moldovan Leu", u"1000 500 200 100 50 20 10 5 1"},
    /* 59 */ {u"KGS", u"Kyrgyzstani Som", u"5000 2000 1000 500 200 100 50 20"},
    /* 60 */ {u"TJS", u"Tajikistani Somoni", u"500 200 100 50 20 10 5 3 1"},
    /* 61 */ {u"AFN", u"Afghan Afghani", u"1000 500 100 50 20 10"},
    /* 62 */ {u"IQD", u"Iraqi Dinar", u"50000 25000 10000 5000 1000 500 250"},
    /* 63 */ {u"JOD", u"Jordanian Dinar", u"50 20 10 5 1"},
    /* 64 */ {u"KWD", u"Kuwaiti Dinar", u"20 10 5 1"},
    /* 65 */ {u"QAR", u"Qatari Riyal", u"500 200 100 50 10 5 1"},
    /* 66 */ {u"BHD", u"Bahraini Dinar", u"20 10 5 1"},
    /* 67 */ {u"OMR", u"Omani Rial", u"50 20 10 5 1"},
    /* 68 */ {u"LBP", u"Lebanese Pound", u"100000 50000 20000 10000 5000 1000"},
    /* 69 */ {u"DZD", u"Algerian Dinar", u"2000 1000 500 200"},
    /* 70 */ {u"TND", u"Tunisian Dinar", u"50 20 10 5"},
    /* 71 */ {u"XOF", u"West African CFA Franc", u"10000 5000 2000 1000 500"},
    /* 72 */ {u"XAF", u"Central African CFA Franc", u"10000 5000 2000 1000 500"},
    /* 73 */ {u"KES", u"Kenyan Shilling", u"1000 500 200 100 50"},
    /* 74 */ {u"GHS", u"Ghanaian Cedi", u"200 100 50 20 10 5 2 1"},
    /* 75 */ {u"LKR", u"Sri Lankan Rupee", u"5000 1000 500 100 50 20"},
    /* 76 */ {u"NPR", u"Nepalese Rupee", u"1000 500 100 50 20 10 5"},
    /* 77 */ {u"MOP", u"Macanese Pataca", u"1000 500 100 50 20 10"},
};

// The count that callers use to bound CatalogueEntry's index.
int CatalogueCount()
{
    // This is the array's declared size, not a count of the initialised rows.
    return CatalogueSize;
}

// The caller must keep i in 0..CatalogueCount()-1 (0..77 here); the index is used as given. The
// result refers into the static table, so it stays valid for the whole run.
const CatalogueRow& CatalogueEntry(int i)
{
    // With i = 1, this gives the EUR row, whose denominations run from 500 down to 5.
    return CurrencyCatalogue[i];
}

// Only the code is compared, not the full name, and the comparison is exact, so "EUR" finds row 1
// while "eur" or "Euro" finds nothing. The pointer refers into the static table and is not owned
// by the caller.
const CatalogueRow* FindCatalogueEntry(const UnicodeString& name)
{
    // The rows are scanned in list order, so each call compares against at most all 78 codes, and
    // the first row whose code matches is the one returned.
    for (const CatalogueRow& row : CurrencyCatalogue)
        if (name == QStringView(row.Code))
            return &row;
    // No code matched, which includes an empty name: callers must check for nullptr before reading
    // the row.
    return nullptr;
}
