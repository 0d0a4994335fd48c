#include "display/uoptions.h"

#include <QToolButton>

namespace orvella {

Tfoptions::Tfoptions() : m_sb5(new QToolButton(this)) {
    setObjectName(QStringLiteral("foptions"));
    setWindowTitle(QStringLiteral("Orvella - Options"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(522, 398);
    m_sb5->setObjectName(QStringLiteral("sb5"));
    m_sb5->setText(QStringLiteral("Show on second display"));
    m_sb5->setCheckable(true);
    m_sb5->setGeometry(296, 232, 137, 30);
}

} // namespace orvella
