// Any bytes as a level source: reading it and checking it as the level tool
// does (with the shipped shared legend, as a playable level and as the title
// level, no pictures looked for) never crashes, and a fault's message is
// made whole. Nothing is written.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/i_keywait.h"
#include "platform/i_system.h"
#include "tools/levels/legend.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_reader.h"

namespace {

int answer_at_once() { return 0; }

// The library started without a system driver, at the tool's colour depth,
// and the shipped shared legend; once per process.
const legend_class& shipped_legend()
{
    static legend_class legend;
    static bool ready = false;
    if (!ready) {
        if (start_allegro(SYSTEM_NONE) != 0) std::abort();
        set_color_depth(32);
        set_key_wait_answer(answer_at_once);
        std::string text;
        source_error_struct error;
        if (!read_whole_file(KELVORAN_SOURCE_DIR "/tools/levels/shared.legend", text) ||
            !read_legend_file(text, "shared.legend", legend, error))
            std::abort();
        ready = true;
    }
    return legend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const legend_class& shared = shipped_legend();
    std::string text(reinterpret_cast<const char*>(data), size);
    source_level_struct source;
    source_error_struct error;
    if (!read_level_source(text, "fuzz.level", source, error)) {
        if (error.text().empty()) std::abort();
        return 0;
    }
    for (bool title_level : {false, true}) {
        built_level_struct built;
        build_options_struct options;
        options.title_level = title_level;
        if (!build_level(source, shared, options, built, error) && error.text().empty()) std::abort();
    }
    return 0;
}
