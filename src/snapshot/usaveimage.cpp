#include "snapshot/usaveimage.h"

namespace orvella {

TFsave::TFsave() {
    setObjectName(QStringLiteral("Fsave"));
    setWindowTitle(QStringLiteral("Orvella - Capture Image"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
