// Screen fades; they join with the screens.
#include "render/fades.h"

bool no_fades_no_rests = true;

void highcolor_fade_in__(int) {}
