#pragma once
#include <QPoint>

// Shows the colour chooser starting at colour, with second and colour as the first two custom
// colours; the colour chosen, or -1 when the user cancelled (or no chooser could be shown).
// position: where the calling dialog stands on the screen.
int PickColor(int colour, int second, QPoint position);
