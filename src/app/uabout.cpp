#include "app/uabout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

Tfabout::Tfabout() {
    setObjectName(QStringLiteral("fabout"));
    setWindowTitle(QStringLiteral("About"));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* name = new QLabel(QStringLiteral("Orvella"), this);
    QFont font = name->font();
    font.setPixelSize(22);
    font.setBold(true);
    name->setFont(font);
    auto* version =
        new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(ORVELLA_VERSION)), this);
    version->setObjectName(QStringLiteral("version"));
    auto* text = new QLabel(QStringLiteral("A presenter for a PC with two displays.\n"
                                           "Free software; see the licence shipped with it."),
                            this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace orvella
