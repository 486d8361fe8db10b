// Where each embedded sheet and sound lives.
#include "platform/sdl/embedded_media.h"

// Each list is expanded twice, first to declare the bytes and size of its files, then to fill a
// table, so a table's order is its list's.
#define VELMORA_EMBEDDED(name)                                                                     \
    extern const unsigned char name[];                                                             \
    extern const std::size_t name##Size;
// An entry whose file is foo declares fooBmp and fooBmpSize.
#define SHEET(id, file) VELMORA_EMBEDDED(file##Bmp)
#include "render/sheet_list.h"
#undef SHEET
#define SOUND(id, file) VELMORA_EMBEDDED(file##Wav)
#include "audio/sound_list.h"
#undef SOUND
#undef VELMORA_EMBEDDED

const EmbeddedFile embeddedSheets[SheetCount] = {
#define SHEET(id, file) {file##Bmp, file##BmpSize},
#include "render/sheet_list.h"
#undef SHEET
};

// A list shorter than SoundCount would leave null entries at the end; a longer one does not
// compile.
const EmbeddedFile embeddedSounds[SoundCount] = {
#define SOUND(id, file) {file##Wav, file##WavSize},
#include "audio/sound_list.h"
#undef SOUND
};
