#include "capture/ugrab.h"

namespace orvella {

TFgrab::TFgrab() {
    setObjectName(QStringLiteral("Fgrab"));
    setWindowTitle(QStringLiteral("Orvella"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
