/*
 * Builds the capture dialog and saves the shared frame to a numbered file whenever the system-wide
 * hot key fires or captureCommand() is called. TfisHotKey holds the key, which only "Start" arms
 * and "Stop" disarms. Each press reads the name, counter, folder and type fields through
 * captureFile(), then advances the counter so the next file gets a new number. remembered()
 * carries the hot-key text and the beep choice between runs: FormActivate applies them when the
 * dialog is shown, while bbokClick and the beep box write them back.
 */
#include "snapshot/usaveimage.h"

#include "base/shortcuttext.h"
#include "frame/sharedframe.h"
#include "snapshot/capturefile.h"
#include "snapshot/hotkeyedit.h"
#include "snapshot/tfishotkey.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <limits>

namespace orvella {

namespace {

const QString defaultHotKey = QStringLiteral("Ctrl+F11");

QLabel* addLabel(const QString& text, QPoint place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    return label;
}

QPushButton* addButton(const char* name, const QString& caption, QRect place, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFsave::TFsave(Platform& platform, Prompts& prompts, const SharedFrame& frame)
    : m_prompts(prompts), m_frame(frame), m_fish(new TfisHotKey(platform, this)) {
    setObjectName(QStringLiteral("Fsave"));
    setWindowTitle(QStringLiteral("Orvella - Capture Image"));
    // The dialog may close while the hot key stays armed, so closing it must not quit the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(556, 383);
    buildControls();
    m_fish->setObjectName(QStringLiteral("fish"));
    connect(m_fish, &TfisHotKey::OnHotKey, this, &TFsave::fishHotKey);
    // Combines the platform's description of how presses arrive with a note on the command-line
    // route.
    m_route = addLabel(m_fish->route() +
                           QStringLiteral(" “orvella --capture” saves a frame too while capturing "
                                          "is started."),
                       QPoint(16, 300), this);
    m_route->setObjectName(QStringLiteral("route"));
    m_route->setWordWrap(true);
    m_route->setGeometry(16, 300, 524, 34);

    // FormCreate. The hot key stays disarmed until "Start".
    m_hotKey->setHotKey(parseShortcutText(defaultHotKey));
    // The key is handed over but not grabbed: m_fish starts disabled, so nothing fires before
    // "Start".
    m_fish->setKey(m_hotKey->hotKey());
    m_edit2->setText(
        destinationFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // The folder chooser starts in the default folder until a folder is chosen.
    m_browseFolder = m_edit2->text();
    updatePreview();
}

TFsave::~TFsave() = default;

void TFsave::buildControls() {
    addLabel(QStringLiteral("File name: "), QPoint(16, 16), this);
    m_edit1 = new QLineEdit(QStringLiteral("image"), this);
    m_edit1->setObjectName(QStringLiteral("edit1"));
    m_edit1->setGeometry(16, 36, 250, 24);
    connect(m_edit1, &QLineEdit::textChanged, this, &TFsave::updatePreview);

    m_spinEdit1 = new QSpinBox(this);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    m_spinEdit1->setGeometry(276, 36, 110, 24);
    // The full int range, so typed values are not clamped; fishHotKey stops counting at the
    // maximum.
    m_spinEdit1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    m_spinEdit1->setValue(1);
    connect(m_spinEdit1, &QSpinBox::textChanged, this, &TFsave::updatePreview);
    addLabel(QStringLiteral("+ starting counter"), QPoint(394, 40), this);

    addLabel(QStringLiteral("Destination directory: "), QPoint(16, 76), this);
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setGeometry(16, 96, 430, 24);
    connect(m_edit2, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_edit2->setToolTip(text);
        updatePreview();
    });
    m_bitBtn1 = addButton("BitBtn1", QStringLiteral("Browse"), QRect(456, 95, 84, 26), this);
    connect(m_bitBtn1, &QPushButton::clicked, this, &TFsave::BitBtn1Click);

    addLabel(QStringLiteral("File type:"), QPoint(16, 136), this);
    m_cbformat = new QComboBox(this);
    m_cbformat->setObjectName(QStringLiteral("cbformat"));
    m_cbformat->setGeometry(16, 156, 290, 24);
    m_cbformat->addItems({QStringLiteral("JPG - JPG/JPEG Format"),
                          QStringLiteral("PNG - Portable Network Graphics"),
                          QStringLiteral("BMP - Windows Bitmap")});
    m_cbformat->setCurrentIndex(0);

    m_label6 = new QLabel(this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setGeometry(326, 156, 214, 24);
    QFont bold = m_label6->font();
    bold.setBold(true);
    m_label6->setFont(bold);

    m_cbBeep = new QCheckBox(QStringLiteral("Play default beep when save"), this);
    m_cbBeep->setObjectName(QStringLiteral("cbBeep"));
    m_cbBeep->setGeometry(16, 196, 300, 24);
    connect(m_cbBeep, &QCheckBox::clicked, this,
            [this](bool checked) { m_remembered.beep = checked; }); // cbBeepClick

    addLabel(QStringLiteral("Enter your desired keyboard shortcut key and then click “OK”"),
             QPoint(16, 240), this);
    addLabel(QStringLiteral("Shortcut Key:"), QPoint(16, 274), this);
    m_hotKey = new HotKeyEdit(this);
    m_hotKey->setObjectName(QStringLiteral("HotKey"));
    m_hotKey->setGeometry(116, 270, 190, 24);
    m_bbok = addButton("bbok", QStringLiteral("Start"), QRect(326, 269, 90, 26), this);
    connect(m_bbok, &QPushButton::clicked, this, &TFsave::bbokClick);

    m_bitBtn2 = addButton("BitBtn2", QStringLiteral("OK"), QRect(360, 340, 85, 28), this);
    connect(m_bitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    // Escape closes the dialog the same way.
    m_bitBtn3 = addButton("BitBtn3", QStringLiteral("Cancel"), QRect(455, 340, 85, 28), this);
    connect(m_bitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFsave::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows the program asks for re-apply the remembered settings; spontaneous ones, such as
    // restoring a minimised window, leave the controls as they are.
    if (!event->spontaneous())
        FormActivate();
}

void TFsave::FormActivate() {
    // The box is only ever checked here, never cleared, so a remembered false keeps its current
    // state.
    if (m_remembered.beep)
        m_cbBeep->setChecked(true);
    m_hotKey->setHotKey(parseShortcutText(m_remembered.hotKey));
    updatePreview();
}

int TFsave::counter() const {
    bool ok = false;
    // Parsing the text instead of using value() makes an entry that is not a number, such as a
    // lone "-", count as 0.
    const int value = m_spinEdit1->cleanText().toInt(&ok);
    return ok ? value : 0;
}

void TFsave::updatePreview() {
    // Name and counter only, e.g. "[ image1 ]"; the folder and extension are not shown.
    m_label6->setText(QStringLiteral("[ %1%2 ]").arg(m_edit1->text()).arg(counter()));
}

void TFsave::BitBtn1Click() {
    const QString chosen =
        m_prompts.chooseFolder(QStringLiteral("Select folder to save image"), m_browseFolder);
    // An empty choice leaves both the field and the chooser's start folder unchanged.
    if (chosen.isEmpty())
        return;
    m_browseFolder = chosen;
    m_edit2->setText(destinationFolder(chosen));
}

void TFsave::bbokClick() {
    // The key is handed over before the empty check, so choosing None drops any grab and clears
    // the remembered text but leaves the button as it is.
    m_fish->setKey(m_hotKey->hotKey());
    m_remembered.hotKey = shortcutText(m_hotKey->hotKey());
    if (m_remembered.hotKey.isEmpty())
        return;
    // A toggle: "Start" arms the key set above, and "Stop" disarms it and releases it.
    const bool arm = !m_fish->Enabled();
    m_fish->setEnabled(arm);
    m_bbok->setText(arm ? QStringLiteral("Stop") : QStringLiteral("Start"));
}

QString TFsave::captureCommand() {
    if (!m_fish->Enabled())
        return QStringLiteral("not saved: capturing is not started in the capture window");
    // Success is read from the counter moving, since fishHotKey returns before advancing it when a
    // write fails.
    const int before = counter();
    fishHotKey();
    if (counter() == before)
        return QStringLiteral("not saved: the file could not be written");
    return QStringLiteral("saved");
}

void TFsave::fishHotKey() {
    // The busy flag guards re-entry. processEvents() below can deliver another press, and that
    // press skips the save but still beeps and advances the counter.
    if (!m_busy) {
        m_busy = true;
        const std::optional<CaptureFile> file =
            captureFile(m_edit2->text(), m_edit1->text(), counter(), m_cbformat->currentIndex());
        if (file) {
            // The frame is read at this moment, so each press captures what the shared frame holds
            // then.
            const Result<void> saved = saveImageFile(m_frame.frame(), file->path, file->format);
            if (!saved.ok()) {
                // The flag is cleared before the message so that later presses are not blocked;
                // the counter stays, so the next press retries the same name.
                m_busy = false;
                m_prompts.message(QStringLiteral("Orvella"), saved.message(), PromptIcon::Critical);
                return;
            }
        }
    }
    if (m_cbBeep->isChecked())
        m_prompts.beep();
    // The spin box has no room past its largest number.
    const int current = counter();
    // At the int maximum the value stays, so later presses use the same number.
    m_spinEdit1->setValue(current == std::numeric_limits<int>::max() ? current : current + 1);
    // Lets pending events, such as the spin box's and preview's repaint, run before the busy flag
    // is cleared.
    QCoreApplication::processEvents();
    m_busy = false;
}

} // namespace orvella
