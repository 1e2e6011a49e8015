#pragma once
// A pause of the calling thread.

// Suspends the calling thread for the given number of milliseconds; no
// events are handled meanwhile.
void Sleep(unsigned milliseconds);
