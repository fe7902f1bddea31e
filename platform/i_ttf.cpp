// Placeholder until the FreeType layer lands: no fonts, nothing drawn.
#include "platform/i_ttf.h"

int alfont_init() { return 0; }
void alfont_exit() {}
ALFONT_FONT* alfont_load_font(const char*) { return nullptr; }
void alfont_destroy_font(ALFONT_FONT*) {}
int alfont_set_font_size(ALFONT_FONT*, int) { return 0; }
int alfont_text_mode(int) { return -1; }
void alfont_textprintf(BITMAP*, ALFONT_FONT*, int, int, int, const char*, ...) {}
void alfont_textprintf_centre(BITMAP*, ALFONT_FONT*, int, int, int, const char*, ...) {}
void alfont_textprintf_aa(BITMAP*, ALFONT_FONT*, int, int, int, const char*, ...) {}
void alfont_textprintf_centre_aa(BITMAP*, ALFONT_FONT*, int, int, int, const char*, ...) {}
void alfont_textprintf_right_aa(BITMAP*, ALFONT_FONT*, int, int, int, const char*, ...) {}
int alfont_text_length(ALFONT_FONT*, const char*) { return 0; }
int alfont_text_height(ALFONT_FONT*) { return 0; }
