#pragma once

namespace orvella {

// The shared colour dialog's 16 custom colours, kept per user in the value "CustomColors" of
// QSettings("Pelmora", "Orvella"). Loading leaves the dialog's colours alone when the value has
// never been written; unset slots become white, as the dialog shows them.
void loadDialogCustomColors();
void saveDialogCustomColors();

} // namespace orvella
