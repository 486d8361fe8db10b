// Where each embedded sheet and sound lives.
#include "platform/sdl/embedded_media.h"

#define VELMORA_EMBEDDED(name)                                                                     \
    extern const unsigned char name[];                                                             \
    extern const std::size_t name##Size;
VELMORA_EMBEDDED(iconBmp)
VELMORA_EMBEDDED(fontBmp)
VELMORA_EMBEDDED(uiBmp)
VELMORA_EMBEDDED(tilesBmp)
VELMORA_EMBEDDED(backdropBmp)
VELMORA_EMBEDDED(panelBmp)
VELMORA_EMBEDDED(bigdigitsBmp)
VELMORA_EMBEDDED(buttonsBmp)
VELMORA_EMBEDDED(startWav)
VELMORA_EMBEDDED(byebyeWav)
VELMORA_EMBEDDED(flipWav)
VELMORA_EMBEDDED(explo1Wav)
VELMORA_EMBEDDED(levcompleteWav)
VELMORA_EMBEDDED(firstclickWav)
VELMORA_EMBEDDED(secondclickWav)
VELMORA_EMBEDDED(selectWav)
VELMORA_EMBEDDED(failedWav)
VELMORA_EMBEDDED(introWav)
#undef VELMORA_EMBEDDED

const EmbeddedFile embeddedSheets[SheetCount] = {
    {iconBmp, iconBmpSize},           {fontBmp, fontBmpSize},         {uiBmp, uiBmpSize},
    {tilesBmp, tilesBmpSize},         {backdropBmp, backdropBmpSize}, {panelBmp, panelBmpSize},
    {bigdigitsBmp, bigdigitsBmpSize}, {buttonsBmp, buttonsBmpSize},
};

const EmbeddedFile embeddedSounds[SoundCount] = {
    {startWav, startWavSize},
    {byebyeWav, byebyeWavSize},
    {flipWav, flipWavSize},
    {explo1Wav, explo1WavSize},
    {levcompleteWav, levcompleteWavSize},
    {firstclickWav, firstclickWavSize},
    {secondclickWav, secondclickWavSize},
    {selectWav, selectWavSize},
    {failedWav, failedWavSize},
    {introWav, introWavSize},
};
