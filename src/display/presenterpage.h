#pragma once

#include "display/presenteroptions.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace orvella {

class Prompts;

// The options window's page of the presenter's controls: the logo picture, the fade between
// pictures, and the keys that work from every program.
class PresenterPage final : public QWidget {
    Q_OBJECT
public:
    explicit PresenterPage(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the stored options and reads the logo; a logo that cannot be read is named on the
    // page, and the Logo state shows black.
    void setOptions(const PresenterOptions& options);
    const PresenterOptions& options() const { return m_options; }
    const QImage& logo() const { return m_logo; }

    // A note under the keys, for example which of them another program holds; empty for none.
    void showKeyNote(const QString& note);
    QLabel* keyNote() const { return m_keyNote; }

    // Handlers.
    void chooseLogoClick();
    void clearLogoClick();

    QLabel* logoPath() const { return m_logoPath; }
    QDoubleSpinBox* fadeSeconds() const { return m_fadeSeconds; }
    QCheckBox* stateHotKeys() const { return m_stateHotKeys; }
    QCheckBox* clickerKeysEverywhere() const { return m_clickerKeysEverywhere; }

Q_SIGNALS:
    void optionsChanged(const PresenterOptions& options);
    void logoChanged(const QImage& logo);

private:
    void takeLogo(const QString& path, const QImage& logo, const QString& error);
    void emitChanged();

    Prompts& m_prompts;
    PresenterOptions m_options;
    QImage m_logo;
    QLabel* m_logoPath;
    QDoubleSpinBox* m_fadeSeconds;
    QCheckBox* m_stateHotKeys;
    QCheckBox* m_clickerKeysEverywhere;
    QLabel* m_keyNote;
};

} // namespace orvella
