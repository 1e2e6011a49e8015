#pragma once
// What the about box and the splash window share: the program's picture
// and its title in a gradient label.

class TAdvSmoothLabel;
class TImage;

// Shows a picture of the library's resources (":/pictures/...") in image.
void LoadResourcePicture(TImage& image, const char* resource);

// The title label as designed: a Mistral caption captionHeight high (as a
// font height), a Tahoma shadow font, black above to red below, and no
// shadow offset.
void DesignTitle(TAdvSmoothLabel* label, int captionHeight);
// The title as the windows set it once created: "Zentavo" in Segoe UI of
// the given font height, with "Zentavo" as the shadow's text too.
void ShowTitle(TAdvSmoothLabel* label, int height);
