#pragma once
// The maker's web address: the bare address of the maker's site, without
// scheme, fixed at build time by the setting ZENTAVO_WEB_ADDRESS.

#include "platform/rtl/UnicodeString.h"

UnicodeString WebAddress();
