/*
 * Starts a thread running FcInit at construction; Join and the destructor wait for it.
 */
#include "platform/font_config_preload.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() { Join(); }

void FontConfigPreload::Join()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace platform
