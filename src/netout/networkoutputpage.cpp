/*
 * Builds a full-page form for the network output with the same choices, viewer address and status
 * as the compact group, and passes each edit as a whole NetworkOutputSettings to
 * NetworkOutput::apply. Check boxes and lists apply at once. The number boxes apply only when
 * editing finishes, with no settle timer. The address and status lines are rebuilt on each
 * statusChanged.
 */
#include "netout/networkoutputpage.h"

#include "netout/networkoutput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvella {

NetworkOutputPage::NetworkOutputPage(NetworkOutput& output, QWidget* parent)
    : QWidget(parent), m_output(output),
      m_enabled(new QCheckBox(QStringLiteral("Publish the audience picture on the network"))),
      m_port(new QSpinBox), m_maxFps(new QSpinBox), m_size(new QComboBox), m_encoder(new QComboBox),
      m_allInterfaces(new QCheckBox(QStringLiteral("Listen on all network interfaces"))),
      m_address(new QLineEdit), m_copy(new QPushButton(QStringLiteral("Copy"))),
      m_status(new QLabel) {
    setObjectName(QStringLiteral("networkOutput"));
    m_port->setRange(1, 65535);
    m_maxFps->setRange(1, 60);
    m_size->addItems({QStringLiteral("The audience window's"), QStringLiteral("1280 x 720"),
                      QStringLiteral("1920 x 1080")});
    m_encoder->addItem(QStringLiteral("Automatic"), QString());
    for (const RtspEncoder& encoder : knownEncoders())
        m_encoder->addItem(encoder.title, encoder.key);
    m_address->setReadOnly(true);
    m_status->setWordWrap(true);

    // The address takes the row's spare width, and the copy button keeps its own.
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_copy);
    auto* form = new QFormLayout(this);
    // Rows without a label span the whole form.
    form->addRow(m_enabled);
    form->addRow(QStringLiteral("Port:"), m_port);
    form->addRow(QStringLiteral("Frames per second at most:"), m_maxFps);
    form->addRow(QStringLiteral("Picture size:"), m_size);
    form->addRow(QStringLiteral("Encoder:"), m_encoder);
    form->addRow(m_allInterfaces);
    form->addRow(QStringLiteral("Address for viewers:"), addressRow);
    form->addRow(m_status);

    // Filled before any signal is connected, so showing the stored settings applies nothing.
    showSettings(output.settings());
    connect(m_enabled, &QCheckBox::toggled, this, &NetworkOutputPage::changed);
    connect(m_allInterfaces, &QCheckBox::toggled, this, &NetworkOutputPage::changed);
    // Arrow clicks and typing change the value without applying it. Enter or leaving the box
    // applies it, so a run of clicks restarts the output once, and apply ignores leaving an
    // unchanged box.
    connect(m_port, &QSpinBox::editingFinished, this, &NetworkOutputPage::changed);
    connect(m_maxFps, &QSpinBox::editingFinished, this, &NetworkOutputPage::changed);
    // activated reports only the user's choices, not setCurrentIndex from showSettings.
    connect(m_size, &QComboBox::activated, this, &NetworkOutputPage::changed);
    connect(m_encoder, &QComboBox::activated, this, &NetworkOutputPage::changed);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_address->text()); });
    connect(&output, &NetworkOutput::statusChanged, this, &NetworkOutputPage::showStatus);
    showStatus();
}

void NetworkOutputPage::showSettings(const NetworkOutputSettings& settings) {
    m_enabled->setChecked(settings.enabled);
    m_port->setValue(settings.port);
    m_maxFps->setValue(settings.maxFps);
    m_size->setCurrentIndex(settings.sizeIndex);
    // A key not in the list gives -1, which max turns into Automatic at index 0.
    m_encoder->setCurrentIndex(std::max(0, m_encoder->findData(settings.encoder)));
    m_allInterfaces->setChecked(settings.allInterfaces);
}

void NetworkOutputPage::changed() {
    NetworkOutputSettings settings;
    settings.enabled = m_enabled->isChecked();
    settings.port = m_port->value();
    settings.maxFps = m_maxFps->value();
    settings.sizeIndex = m_size->currentIndex();
    settings.encoder = m_encoder->currentData().toString();
    settings.allInterfaces = m_allInterfaces->isChecked();
    // apply returns at once on settings equal to the present ones.
    m_output.apply(settings);
}

void NetworkOutputPage::showStatus() {
    m_address->setText(m_output.address());
    const RtspServer& server = m_output.server();
    QString text;
    // A problem comes first and is shown in red; a running server shows its size, encoder title
    // and viewer line; otherwise the output is off.
    if (!m_output.problem().isEmpty())
        text = m_output.problem();
    else if (server.running())
        text = QStringLiteral("Serving %1 x %2 with %3. %4.")
                   .arg(server.size().width())
                   .arg(server.size().height())
                   .arg(server.encoder().title, m_output.statusText());
    else
        text = QStringLiteral("The output is off.");
    m_status->setText(text);
    // Clearing the style sheet removes the red that an earlier problem left.
    m_status->setStyleSheet(m_output.problem().isEmpty() ? QString()
                                                         : QStringLiteral("color: rgb(200,0,0)"));
}

} // namespace orvella
