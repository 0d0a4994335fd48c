/*
 * Builds the options window's compact grid for the network output and turns each edit into a whole
 * NetworkOutputSettings passed to NetworkOutput::apply. Check boxes and lists apply at once. Arrow
 * steps in the number boxes wait on a single-shot timer, while finished typing applies at once and
 * cancels that timer. The address and status lines are rebuilt from the output on each
 * statusChanged.
 */
#include "netout/networkoutputgroup.h"

#include "netout/networkoutput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvella {

namespace {

// Arrow clicks in a number box take effect once they pause for this long, so that a run of
// clicks restarts the output once.
constexpr int kStepSettleMs = 400;

} // namespace

NetworkOutputGroup::NetworkOutputGroup(NetworkOutput& output, QWidget* parent)
    : QGroupBox(QStringLiteral("Network output (RTSP)"), parent), m_output(output),
      m_enabled(new QCheckBox(QStringLiteral("Publish the audience picture"))),
      m_port(new QSpinBox), m_maxFps(new QSpinBox), m_size(new QComboBox), m_encoder(new QComboBox),
      m_allInterfaces(new QCheckBox(QStringLiteral("On all network interfaces"))),
      m_address(new QLineEdit), m_copy(new QPushButton(QStringLiteral("Copy"))),
      m_status(new QLabel) {
    setObjectName(QStringLiteral("networkOutput"));
    m_port->setRange(1, 65535);
    m_maxFps->setRange(1, 60);
    // The items' order is sizeIndex 0, 1, 2, as outputSize reads it.
    m_size->addItems({QStringLiteral("Audience window"), QStringLiteral("1280 x 720"),
                      QStringLiteral("1920 x 1080")});
    // The empty key sits at index 0, the fallback showSettings uses for an unknown key.
    m_encoder->addItem(QStringLiteral("Automatic"), QString());
    for (const RtspEncoder& encoder : knownEncoders())
        m_encoder->addItem(encoder.title, encoder.key);
    m_address->setReadOnly(true);
    m_status->setWordWrap(true);

    // Compact, as it shares its page with the list of displays.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // Four rows of six columns: switch and port; size, rate and encoder; interfaces, address and
    // copy; then status across all six.
    grid->addWidget(m_enabled, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Port:")), 0, 4);
    grid->addWidget(m_port, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Size:")), 1, 0);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Frames/s at most:")), 1, 2);
    grid->addWidget(m_maxFps, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Encoder:")), 1, 4);
    grid->addWidget(m_encoder, 1, 5);
    grid->addWidget(m_allInterfaces, 2, 0, 1, 2);
    grid->addWidget(m_address, 2, 2, 1, 3);
    grid->addWidget(m_copy, 2, 5);
    grid->addWidget(m_status, 3, 0, 1, 6);

    // The boxes are filled before any signal is connected, so showing the stored settings applies
    // nothing.
    showSettings(output.settings());
    connect(m_enabled, &QCheckBox::toggled, this, &NetworkOutputGroup::changed);
    connect(m_allInterfaces, &QCheckBox::toggled, this, &NetworkOutputGroup::changed);
    m_stepped.setSingleShot(true);
    m_stepped.setInterval(kStepSettleMs);
    connect(&m_stepped, &QTimer::timeout, this, &NetworkOutputGroup::changed);
    for (QSpinBox* box : {m_port, m_maxFps}) {
        // Typing reports the number when it is finished (Enter or leaving the box), not each
        // digit, so typing 8554 never tries port 8; arrows report each step.
        box->setKeyboardTracking(false);
        // Each arrow step restarts the 400 ms timer, so three quick clicks call changed once, 400
        // ms after the third.
        connect(box, &QSpinBox::valueChanged, &m_stepped, qOverload<>(&QTimer::start));
        // Also fires when focus leaves an unchanged box; apply then finds equal settings and
        // returns.
        connect(box, &QSpinBox::editingFinished, this, &NetworkOutputGroup::changed);
    }
    // activated reports only the user's choices, not setCurrentIndex from showSettings.
    connect(m_size, &QComboBox::activated, this, &NetworkOutputGroup::changed);
    connect(m_encoder, &QComboBox::activated, this, &NetworkOutputGroup::changed);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_address->text()); });
    connect(&output, &NetworkOutput::statusChanged, this, &NetworkOutputGroup::showStatus);
    showStatus();
}

void NetworkOutputGroup::showSettings(const NetworkOutputSettings& settings) {
    m_enabled->setChecked(settings.enabled);
    m_port->setValue(settings.port);
    m_maxFps->setValue(settings.maxFps);
    m_size->setCurrentIndex(settings.sizeIndex);
    // findData gives -1 for a key not in the list, and max turns that into Automatic.
    m_encoder->setCurrentIndex(std::max(0, m_encoder->findData(settings.encoder)));
    m_allInterfaces->setChecked(settings.allInterfaces);
}

void NetworkOutputGroup::changed() {
    // A pending step is dropped, since this call already reads the boxes' current values.
    m_stepped.stop();
    NetworkOutputSettings settings;
    settings.enabled = m_enabled->isChecked();
    settings.port = m_port->value();
    settings.maxFps = m_maxFps->value();
    settings.sizeIndex = m_size->currentIndex();
    settings.encoder = m_encoder->currentData().toString();
    settings.allInterfaces = m_allInterfaces->isChecked();
    m_output.apply(settings);
}

void NetworkOutputGroup::showStatus() {
    m_address->setText(m_output.address());
    const RtspServer& server = m_output.server();
    QString text;
    // A problem comes before the running state and turns the text red. A running server with two
    // viewers reads Serving 1920 x 1080 with the encoder's title, then Network: 2 viewers.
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
    // The empty style sheet clears the red that an earlier problem left.
    m_status->setStyleSheet(m_output.problem().isEmpty() ? QString()
                                                         : QStringLiteral("color: rgb(200,0,0)"));
}

} // namespace orvella
