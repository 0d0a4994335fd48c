#include "slides/uss.h"

namespace orvella {

Tfss::Tfss() {
    setObjectName(QStringLiteral("fss"));
    setWindowTitle(QStringLiteral("Orvella - Setup Slide Show"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
