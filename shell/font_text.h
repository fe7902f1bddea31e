// Texts shown in a bitmap font: every text reaches the library as bytes,
// so a name in UTF-8 is made one character of the font per letter first.
#ifndef KELVORAN_SHELL_FONT_TEXT_H
#define KELVORAN_SHELL_FONT_TEXT_H

#include <allegro.h>

#include <string>

// returns text as f shows it letter for letter: bytes below 128 as they
// stand; each UTF-8 letter as its own character where f has it (codes up to
// 255, which a byte can name), else one '?'; each byte of malformed UTF-8
// (0xFF, a cut sequence) as one '?'
std::string text_in_font(FONT* f, const std::string& text);

#endif
