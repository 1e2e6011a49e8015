#pragma once
// What the about box and the splash window share: the program's picture
// and its title in a gradient label.

class TAdvSmoothLabel;
class TForm;
class TImage;

// Registers the pictures compiled into the library (once; later calls do
// nothing). The windows call it before they load their pictures.
void LoadPictureResources();

// A picture control of form at its designed place, showing a picture of
// the library's resources (":/pictures/...").
TImage* PlacePicture(TForm* form, const char* resource, int left, int top, int width, int height);

// The title label as designed: a Mistral caption captionHeight high (as a
// font height), a Tahoma shadow font, black above to red below, and no
// shadow offset.
void DesignTitle(TAdvSmoothLabel* label, int captionHeight);
// The title as the windows set it once created: "Zentavo" in Segoe UI of
// the given font height, with "Zentavo" as the shadow's text too.
void ShowTitle(TAdvSmoothLabel* label, int height);
