#pragma once

#include "base/result.h"

namespace orvella {

// The custom colours of the colour dialog that the control window shares with the text editor and
// the scrolling-text window. Qt keeps one set for every QColorDialog of the process; these carry
// it to and from the per-user value "CustomColors" of QSettings("Pelmora", "Orvella").

// Replaces the dialog's custom colours with the stored ones; an absent value leaves them as they
// are.
void restoreColorDialogColors();

// Stores the dialog's custom colours.
Result<void> storeColorDialogColors();

} // namespace orvella
