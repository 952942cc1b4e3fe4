/*
 * Opens the platform colour chooser with sixteen custom colours, all white except the two given
 * ones.
 */
#include "dialogs/pick_color.h"
#include "platform/services.h"

#include <array>

int PickColor(int colour, int second, QPoint position)
{
    std::array<int, 16> custom;
    custom.fill(0xFFFFFF);
    custom[0] = second & 0xFFFFFF;
    custom[1] = colour & 0xFFFFFF;
    const int chosen = platform::services().chooseColor(colour, custom, position);
    // Any negative result is returned as -1.
    return chosen < 0 ? -1 : chosen;
}
