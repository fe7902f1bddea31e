// The current map's parallax backgrounds.
#ifndef KELVORAN_RENDER_BACKGROUNDS_H
#define KELVORAN_RENDER_BACKGROUNDS_H

// called by the frame while F_draw_backgrounds is set; every background of
// current_map into buffer, in list order
void draw_map_backgrounds();

#endif
