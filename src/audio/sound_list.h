// The game's sound effects, each named once, in SoundId order: SOUND(enumerator, file), the file
// being assets/sounds/<file>.wav. Every list of the sounds is made from this one: the SoundId
// enum (app/game_state.h), the files the build embeds (CMakeLists.txt reads the lines below), the
// embedded table and the mixer's names (platform/sdl), the replays' names (tests/support).
// Included with SOUND defined as each list needs it; no guard, as it is included more than once.
SOUND(Start, start)
SOUND(ByeBye, byebye)
SOUND(Flip, flip)
SOUND(Explo1, explo1)
SOUND(LevComplete, levcomplete)
SOUND(FirstClick, firstclick)
SOUND(SecondClick, secondclick)
SOUND(Select, select)
SOUND(Failed, failed)
SOUND(Intro, intro)
