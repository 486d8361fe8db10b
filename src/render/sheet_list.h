// The sprite sheets, each named once, in SheetId order (the window icon first, as it is set
// before the window opens): SHEET(enumerator, file), the file being assets/sheets/<file>.bmp.
// Every list of the sheets is made from this one: the SheetId enum (app/game_state.h), the
// files the build embeds (CMakeLists.txt reads the lines below) and the embedded table
// (platform/sdl). Included with SHEET defined as each list needs it; no guard, as it is
// included more than once.
SHEET(WindowIcon, icon)
SHEET(FontSheet, font)
SHEET(UiSheet, ui)
SHEET(TileSheet, tiles)
SHEET(BackdropSheet, backdrop)
SHEET(PanelSheet, panel)
SHEET(BigDigitSheet, bigdigits)
SHEET(ButtonSheet, buttons)
