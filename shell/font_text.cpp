// Names are bytes on Linux and, in practice, UTF-8: a folder called
// "Téléchargements" holds two bytes for each "é".  Drawn byte by byte the
// font would show each as a sign of its own, or as its missing-glyph mark.
#include "shell/font_text.h"

// The length of the UTF-8 sequence a lead byte begins, or 0 when the byte
// cannot begin one.
static int sequence_length(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// Decodes the letter at text[at]; returns its length in bytes and sets code,
// or returns 0 when the bytes there are not a whole, shortest-form letter.
static int decode_letter(const std::string& text, size_t at, int& code)
{
    unsigned char lead = (unsigned char)text[at];
    int n = sequence_length(lead);
    if (n == 0 || at + n > text.size()) return 0;
    code = lead & (0x7f >> n);
    for (int k = 1; k < n; k++) {
        unsigned char c = (unsigned char)text[at + k];
        if ((c & 0xc0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3f);
    }
    static const int smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

static bool font_has(FONT* f, int code)
{
    if (!f || code > 255) return false;
    int ranges = get_font_ranges(f);
    for (int r = 0; r < ranges; r++)
        if (code >= get_font_range_begin(f, r) && code <= get_font_range_end(f, r)) return true;
    return false;
}

std::string text_in_font(FONT* f, const std::string& text)
{
    std::string shown;
    size_t at = 0;
    while (at < text.size()) {
        unsigned char c = (unsigned char)text[at];
        if (c < 0x80) {
            shown += (char)c;
            at++;
            continue;
        }
        int code = 0;
        int n = decode_letter(text, at, code);
        shown += (n > 0 && font_has(f, code)) ? (char)code : '?';
        at += n > 0 ? n : 1;
    }
    return shown;
}
