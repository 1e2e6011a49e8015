#pragma once
// The maker's web address: the bare address of the maker's site, without
// scheme, fixed at build time by the setting ZENTAVO_WEB_ADDRESS.

#include "platform/rtl/UnicodeString.h"

UnicodeString WebAddress();
// The address as an HTML link to its https site that shows the address,
// in capitals when asked.
UnicodeString WebAddressLinkHtml(bool capitals = false);
