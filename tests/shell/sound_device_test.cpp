// Playing sounds on a machine without a sound device.
#include <gtest/gtest.h>

#include "shell/assets.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "tests/support/headless.h"

class SilentSoundTest : public HeadlessTest {};

TEST_F(SilentSoundTest, AutodetectionSettlesOnTheSilentDriver)
{
    ASSERT_EQ(initialize_sound(), 0);
    ASSERT_NE(digi_driver, nullptr);
    EXPECT_EQ(digi_driver->id, DIGI_NONE);

    // Every effect is safe with absent samples and with a real one on the silent driver.
    SAMPLE* s = create_sample(16, FALSE, 22050, 100);
    ASSERT_NE(s, nullptr);
    menu_move = s;
    play_menu_move_sound();
    menu_move = nullptr;
    play_menu_move_sound();
    play_pause_sound();
    play_heart_sound();
    play_close_door_sound();
    splat.push_back(splat_sound_struct{s});
    play_random_splat_sound();
    splat.clear();
    play_random_splat_sound();
    remove_sound();
    destroy_sample(s);
}
