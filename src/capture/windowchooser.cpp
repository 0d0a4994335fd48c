/*
 * Fills a scroll area over the host with one row per top-level window the platform lists, each
 * with a title, a details tooltip and a scaled thumbnail from a window capture. build() makes the
 * rows one at a time, starting captures a few windows ahead, and lets events run between steps. A
 * newer build, a destroyed box or a false carryOn stops it. The panel of a window that is not
 * offered is deleted, and a left click on a kept thumbnail emits imageClicked with that label.
 */
#include "capture/windowchooser.h"

#include "capture/previewsize.h"
#include "platform/platform.h"
#include "ui/background.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace orvella {

namespace {

constexpr int kRowHeight = 145;
constexpr int kImageSide = 115;
constexpr int kLineTop = 140;
constexpr int kLineWidth = 433; // the control window's width
constexpr int kLabelWidth = 370;
constexpr int kMinimumSide = 20;
constexpr QColor kNavy(0, 0, 128);
constexpr size_t kCapturesAhead = 4;

QString orEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Empty") : text;
}

} // namespace

WindowChooser::WindowChooser(Platform& platform, QWidget& host)
    : m_platform(platform), m_host(host) {}

WindowChooser::~WindowChooser() {
    destroyBox();
}

bool WindowChooser::offered(const TopLevelWindow& window, QSize captured) {
    // Our own control and display windows, and the session's desktop and panels, are never
    // mirrored.
    const QString title = orEmpty(window.title);
    // An untitled window is compared as "Empty", so it passes the title test; the capture must be
    // at least 20 pixels each way.
    return captured.width() >= kMinimumSide && captured.height() >= kMinimumSide &&
           title != QLatin1String("Orvella") && title != QLatin1String("Orvella - Display") &&
           !window.desktopOrPanel;
}

// Deleting the scroll area takes the rows' widgets with it, as they are its descendants; the row
// records are dropped to match.
void WindowChooser::destroyBox() {
    delete m_box;
    m_box = nullptr;
    m_layout = nullptr;
    m_rows.clear();
}

// Pending events may start a new build, which bumps m_generation, or destroy the box, so the
// caller goes on only if neither happened and carryOn still says yes. m_carryOn points at build's
// argument, so this runs only during a build.
bool WindowChooser::letEventsRun() {
    const quint64 generation = m_generation;
    QCoreApplication::processEvents();
    return generation == m_generation && m_box && (*m_carryOn)();
}

bool WindowChooser::build(WindowCaptureMode mode, const std::function<bool()>& carryOn) {
    // Bumped first, so that an outer build still inside processEvents sees the change and stops.
    const quint64 generation = ++m_generation;
    m_carryOn = &carryOn;
    m_mode = mode;
    destroyBox();
    m_table.clear();
    m_rowCount = 0;

    m_box = new QScrollArea(&m_host);
    m_box->setObjectName(QStringLiteral("ChooserBox"));
    m_box->setGeometry(m_host.rect());
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_box->setWidgetResizable(true);
    setBackground(m_box, kNavy);
    auto* content = new QWidget;
    setBackground(content, kNavy);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays last: rows are inserted before it, at count() - 1, which keeps them packed
    // at the top.
    m_layout->addStretch();
    m_box->setWidget(content);
    m_box->show();

    m_table = m_platform.topLevelWindows();
    m_captures.clear();
    // One capture slot per table entry, filled ahead by startCaptures and emptied by risiBmp as
    // each row takes its own.
    m_captures.resize(m_table.size());
    bool built = true;
    // m_rowCount equals i at each pass, since every xadd before it succeeded or the loop would
    // have ended, so xadd builds the row for entry i.
    for (int i = 0; i < static_cast<int>(m_table.size()) && built; ++i) {
        startCaptures(static_cast<size_t>(i));
        built = xadd() && risiBmp(i) && letEventsRun();
    }
    // Only the newest build clears the slots; a superseded one must leave those of the build that
    // replaced it.
    if (generation == m_generation)
        m_captures.clear();
    return built && generation == m_generation;
}

// A window that is to draw itself paints into its new picture a little after the capture
// starts: start the captures of a few rows before their turn.
void WindowChooser::startCaptures(size_t first) {
    // With four ahead and first 0, slots 0 to 3 start; first 1 then adds slot 4 only. Near the end
    // the range stops at the table's size.
    const size_t last = std::min(m_captures.size(), first + kCapturesAhead);
    for (size_t i = first; i < last; ++i)
        if (!m_captures[i])
            m_captures[i] = m_platform.captureWindow(m_table[i].handle, m_mode);
}

// Builds row m_rowCount from the table.
bool WindowChooser::xadd() {
    const int n = m_rowCount;
    const TopLevelWindow& window = m_table[static_cast<size_t>(n)];
    const QString number = QString::number(n);
    const QString title = orEmpty(window.title);
    Row& row = m_rows.emplace_back();

    auto* panel = new QFrame;
    row.panel = panel;
    panel->setObjectName(QStringLiteral("panel106") + number);
    panel->setProperty("Tag", n);
    panel->setFixedHeight(kRowHeight);
    setBackground(panel, QColor(0, 128, 192));
    m_layout->insertWidget(m_layout->count() - 1, panel);

    auto* image = new QLabel(panel);
    row.image = image;
    image->setObjectName(QStringLiteral("image106") + number);
    // This Tag holds the row index only until risiBmp sets the window handle on a kept row.
    image->setProperty("Tag", n);
    image->setGeometry(0, 0, kImageSide, kImageSide);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setToolTip(title);
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);

    auto* line = new QFrame(panel);
    row.line = line;
    line->setObjectName(QStringLiteral("crta106") + number);
    line->setProperty("Tag", n);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, kLineTop, kLineWidth, 1);

    auto* label = new QLabel(title, panel);
    row.label = label;
    label->setObjectName(QStringLiteral("label110") + number);
    label->setProperty("Tag", n);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(0, 1, kLabelWidth, label->sizeHint().height());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color: white"));
    label->setToolTip(QStringLiteral("[Class Name: ") + orEmpty(window.className) +
                      QStringLiteral("] * [Handle: ") + QString::number(window.handle) +
                      QStringLiteral("] * [PID: ") + QString::number(window.pid) +
                      QStringLiteral("]"));

    // The row counts only once events have run with no newer build and no stop.
    if (!letEventsRun())
        return false;
    ++m_rowCount;
    return true;
}

// Captures the thumbnail of row index and keeps the row or drops it.
bool WindowChooser::risiBmp(int index) {
    const TopLevelWindow window = m_table[static_cast<size_t>(index)];
    if (!letEventsRun())
        return false;
    // The capture leaves its slot and is released right after the grab; an empty slot gives a null
    // frame.
    std::unique_ptr<WindowCapture> capture = std::move(m_captures[static_cast<size_t>(index)]);
    const QImage frame = capture ? capture->grab() : QImage();
    capture.reset();
    if (!letEventsRun())
        return false;

    Row& row = m_rows[static_cast<size_t>(index)];
    // An empty capture counts as 1 x 1 and is dropped with the row.
    if (!offered(window, frame.size().expandedTo(QSize(1, 1)))) {
        // Deleting the panel takes its image, line and label with it and removes it from the
        // layout; the build goes on.
        delete row.panel;
        return true;
    }
    // A 1600 x 900 window gives a 120 x 67 place centred on (185, 80), so its top-left is (125,
    // 47).
    const QRect place = thumbnailRect(frame.size());
    // Made at the thumbnail's size in device pixels, so that it is sharp on a scaled display.
    const qreal ratio = row.image->devicePixelRatioF();
    // At a ratio of 2, a 120 x 67 place is scaled to 240 x 134 pixels, then shown at its logical
    // size.
    QPixmap thumbnail = QPixmap::fromImage(
        frame.scaled(place.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    thumbnail.setDevicePixelRatio(ratio);
    row.image->setPixmap(thumbnail);
    row.image->move(place.topLeft());
    row.image->setProperty("Tag", window.handle);
    return true;
}

bool WindowChooser::eventFilter(QObject* watched, QEvent* event) {
    // Only a left release inside the image counts, so a press dragged off the thumbnail does
    // nothing; that release is consumed, all other events pass on.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* image = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && image &&
            image->rect().contains(mouse->position().toPoint())) {
            Q_EMIT imageClicked(watched);
            return true;
        }
    }
    return false;
}

} // namespace orvella
