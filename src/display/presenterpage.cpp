/*
 * Builds the options page for the logo picture, the fade time and the two key switches, and keeps
 * a PresenterOptions that each control writes into. Every change the operator makes updates
 * m_options and emits optionsChanged with the whole set. Each logo change goes through takeLogo,
 * which keeps the decoded picture, shows its path or read error on the page and emits logoChanged.
 * setOptions loads stored options into the controls with their signals blocked, reads the logo
 * from its path, and emits once.
 */
#include "display/presenterpage.h"

#include "imaging/imagecodec.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace orvella {

PresenterPage::PresenterPage(Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_prompts(prompts), m_logoPath(new QLabel(this)),
      m_fadeSeconds(new QDoubleSpinBox(this)),
      m_stateHotKeys(new QCheckBox(
          QStringLiteral("Black, Freeze and Logo from every program: Ctrl+Alt+B, Ctrl+Alt+F, "
                         "Ctrl+Alt+L"),
          this)),
      m_clickerKeysEverywhere(new QCheckBox(
          QStringLiteral("Remote control keys from every program while a slide show runs"), this)),
      m_keyNote(new QLabel(this)) {
    setObjectName(QStringLiteral("presenterPage"));
    m_logoPath->setObjectName(QStringLiteral("logoPath"));
    m_logoPath->setWordWrap(true);
    auto* choose = new QPushButton(QStringLiteral("Choose..."), this);
    choose->setObjectName(QStringLiteral("chooseLogo"));
    connect(choose, &QPushButton::clicked, this, &PresenterPage::chooseLogoClick);
    auto* clear = new QPushButton(QStringLiteral("None"), this);
    clear->setObjectName(QStringLiteral("clearLogo"));
    connect(clear, &QPushButton::clicked, this, &PresenterPage::clearLogoClick);

    m_fadeSeconds->setObjectName(QStringLiteral("fadeSeconds"));
    // 0.0 to 2.0 seconds with one decimal, so the box moves in steps of 100 ms.
    m_fadeSeconds->setRange(0.0, kMaxFadeMs / 1000.0);
    m_fadeSeconds->setSingleStep(0.1);
    m_fadeSeconds->setDecimals(1);
    m_fadeSeconds->setSuffix(QStringLiteral(" s"));
    connect(m_fadeSeconds, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        // lround rounds to the nearest millisecond, so a double just under 1.3 s still gives 1300
        // rather than the 1299 a plain cast would give.
        m_options.fadeMs = static_cast<int>(std::lround(seconds * 1000));
        emitChanged();
    });
    m_stateHotKeys->setObjectName(QStringLiteral("stateHotKeys"));
    connect(m_stateHotKeys, &QCheckBox::toggled, this, [this](bool on) {
        m_options.stateHotKeys = on;
        emitChanged();
    });
    m_clickerKeysEverywhere->setObjectName(QStringLiteral("clickerKeysEverywhere"));
    connect(m_clickerKeysEverywhere, &QCheckBox::toggled, this, [this](bool on) {
        m_options.clickerKeysEverywhere = on;
        emitChanged();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Logo picture:"), this), 0, 0, Qt::AlignTop);
    grid->addWidget(m_logoPath, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(clear);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fade between pictures:"), this), 2, 0);
    auto* fade = new QHBoxLayout;
    fade->addWidget(m_fadeSeconds);
    fade->addStretch();
    grid->addLayout(fade, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->addLayout(grid);
    column->addSpacing(12);
    column->addWidget(m_stateHotKeys);
    column->addWidget(m_clickerKeysEverywhere);
    m_keyNote->setObjectName(QStringLiteral("keyNote"));
    m_keyNote->setWordWrap(true);
    m_keyNote->hide();
    column->addWidget(m_keyNote);
    column->addStretch();
    // The page starts with no logo, saying the Logo state shows black.
    takeLogo(QString(), QImage(), QString());
}

void PresenterPage::setOptions(const PresenterOptions& options) {
    {
        // Blocked so that loading each control neither writes into m_options nor emits
        // optionsChanged once per control.
        const QSignalBlocker fade(m_fadeSeconds);
        const QSignalBlocker hotKeys(m_stateHotKeys);
        const QSignalBlocker clicker(m_clickerKeysEverywhere);
        m_fadeSeconds->setValue(options.fadeMs / 1000.0);
        m_stateHotKeys->setChecked(options.stateHotKeys);
        m_clickerKeysEverywhere->setChecked(options.clickerKeysEverywhere);
    }
    // Assigned after the controls, so the stored fadeMs is kept as given even where the spin box
    // clamps or rounds what it shows.
    m_options = options;
    if (options.logoPath.isEmpty()) {
        takeLogo(QString(), QImage(), QString());
    } else {
        // For an unreadable stored file, the read's message goes to takeLogo to be shown on the
        // page, while the path stays in the options.
        const Result<QImage> read = decodeImageFile(options.logoPath);
        takeLogo(options.logoPath, read.value(), read.message());
    }
    // A single optionsChanged for the whole load.
    emitChanged();
}

void PresenterPage::showKeyNote(const QString& note) {
    m_keyNote->setText(note);
    m_keyNote->setVisible(!note.isEmpty());
}

void PresenterPage::chooseLogoClick() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Logo picture");
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)");
    // The dialog opens in the folder of the current logo.
    request.directory = QFileInfo(m_options.logoPath).absolutePath();
    const QString path = m_prompts.openFileName(request);
    // An empty path means the dialog was cancelled; nothing changes.
    if (path.isEmpty())
        return;
    const Result<QImage> read = decodeImageFile(path);
    // An unreadable choice only raises a warning; the previous path and logo stay.
    if (!read.ok()) {
        m_prompts.message(QStringLiteral("Orvella"), read.message(), PromptIcon::Warning);
        return;
    }
    m_options.logoPath = path;
    takeLogo(path, read.value(), QString());
    emitChanged();
}

void PresenterPage::clearLogoClick() {
    m_options.logoPath.clear();
    takeLogo(QString(), QImage(), QString());
    emitChanged();
}

void PresenterPage::takeLogo(const QString& path, const QImage& logo, const QString& error) {
    m_logo = logo;
    // Three cases: no path, a path whose picture could not be read, or a readable one, each shown
    // with native separators.
    if (path.isEmpty())
        m_logoPath->setText(QStringLiteral("None: the Logo state shows black."));
    else if (!error.isEmpty())
        m_logoPath->setText(
            QStringLiteral("%1\nCannot be shown: %2").arg(QDir::toNativeSeparators(path), error));
    else
        m_logoPath->setText(QDir::toNativeSeparators(path));
    // Emitted on every call, even when the picture is the same as before.
    Q_EMIT logoChanged(m_logo);
}

void PresenterPage::emitChanged() {
    Q_EMIT optionsChanged(m_options);
}

} // namespace orvella
