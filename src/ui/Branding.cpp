// The program's picture and title for the about box and the splash window.

#include "ui/Branding.h"

#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExtCtrls.h"

// Registers the pictures compiled into the library at its first call.
// Outside any namespace, as the resource's symbol is.
void LoadResourcePicture(TImage& image, const char* resource)
{
    static bool registered = false;
    if (!registered)
        Q_INIT_RESOURCE(resources);
    registered = true;
    image.LoadPicture(resource);
}

void DesignTitle(TAdvSmoothLabel* label, int captionHeight)
{
    label->SetCaptionFont({"Mistral", captionHeight});
    label->SetCaptionShadowFont({"Tahoma", -27});
    label->SetColorStart(clBlack);
    label->SetColorEnd(clRed);
    label->SetShadowOffset(0);
}

void ShowTitle(TAdvSmoothLabel* label, int height)
{
    TFont font = label->CaptionFont();
    font.Name = "Segoe UI";
    font.Height = height;
    label->SetCaptionFont(font);
    label->SetCaptionText("Zentavo");
    label->SetCaptionShadowText("Zentavo");
}
