#pragma once
// File and folder names as the system takes them: bytes, which the program
// decodes as UTF-8. A name whose bytes do not come back from that decoding
// cannot be handed to the system as given.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

// True when bytes decode to a text that encodes back to exactly bytes.
bool DecodesExactly(const QByteArray& bytes);

// The decoded name. A name that does not decode exactly raises Exception:
// described, its "%1" replaced by the name in quotes (every byte that does
// not decode shown as \xHH), then " cannot be used: its name is not valid
// UTF-8."
UnicodeString ExactName(const QByteArray& bytes, const UnicodeString& described);
