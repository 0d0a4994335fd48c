#pragma once

#include "base/fileio.h"

class QSettings;

namespace orvella {

// The custom colours of the shared colour dialog (QColorDialog's, one set per process) against
// the per-user value "CustomColors". Loading keeps the dialog's colours when nothing is stored.
void loadDialogCustomColors(QSettings& settings);
FileStatus storeDialogCustomColors(QSettings& settings);

} // namespace orvella
