#pragma once

#include "netout/netoutsettings.h"

#include <QGroupBox>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace orvella {

class NetworkOutput;

// The options window's group of the network output: its choices, which take effect at once,
// the address for viewers with a copy button, and how the output runs.
class NetworkOutputGroup final : public QGroupBox {
    Q_OBJECT
public:
    NetworkOutputGroup(NetworkOutput& output, QWidget* parent);

    QCheckBox* enabled() const { return m_enabled; }
    QSpinBox* port() const { return m_port; }
    QSpinBox* maxFps() const { return m_maxFps; }
    QComboBox* size() const { return m_size; }
    QComboBox* encoder() const { return m_encoder; }
    QCheckBox* allInterfaces() const { return m_allInterfaces; }
    QLineEdit* address() const { return m_address; }
    QPushButton* copy() const { return m_copy; }
    QLabel* status() const { return m_status; }

private:
    void showSettings(const NetworkOutputSettings& settings);
    void changed();
    void showStatus();

    NetworkOutput& m_output;
    QCheckBox* m_enabled;
    QSpinBox* m_port;
    QSpinBox* m_maxFps;
    QComboBox* m_size;
    QComboBox* m_encoder;
    QCheckBox* m_allInterfaces;
    QLineEdit* m_address;
    QPushButton* m_copy;
    QLabel* m_status;
    QTimer m_stepped; // an arrow click in a number box waits for the next
};

} // namespace orvella
