#pragma once

// Shows after the title line's slide path whether the slide differs from its file (the
// document's Saved flag). Call it after anything that may have changed that flag; it does
// nothing while there is no main window.
void UpdateModifiedMark();
