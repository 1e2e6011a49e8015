// The maker's web address, from the build setting, and its link.

#include "ui/WebAddress.h"

UnicodeString WebAddress()
{
    return UnicodeString::fromUtf8(ZENTAVO_WEB_ADDRESS);
}

UnicodeString WebAddressLinkHtml(bool capitals)
{
    const UnicodeString address = WebAddress().toHtmlEscaped();
    return "<A href=\"https://" + address + "\">" + (capitals ? address.toUpper() : address) +
           "</A>";
}
