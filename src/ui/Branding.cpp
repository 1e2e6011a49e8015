// The program's picture and title for the about box and the splash window.

#include "ui/Branding.h"

#include "platform/vcl/AdvSmoothLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// Outside any namespace, as the resource's symbol is.
void LoadPictureResources()
{
    static bool loaded = false;
    if (!loaded)
        Q_INIT_RESOURCE(resources);
    loaded = true;
}

TImage* PlacePicture(TForm* form, const char* resource, int left, int top, int width, int height)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(left, top, width, height);
    LoadPictureResources();
    image->LoadPicture(resource);
    return image;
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
