#pragma once
// The display's working layout: ten digits of 46 pixels, 6 apart, from
// x = 264.

class TJvSegmentedLEDDisplay;

// Gives display its working layout; the window's data is not touched.
void LayOutDisplay(TJvSegmentedLEDDisplay& display);
