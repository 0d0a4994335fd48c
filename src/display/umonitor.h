#pragma once

#include "display/displayoptions.h"

#include <QImage>
#include <QWidget>

class QTextEdit;
class QScreen;

namespace orvella {

class ImageView;
class TRealTimeMarquee;

// The display window: what the audience sees on the secondary display. It holds the image
// view, the rich-text view and the ticker strip; the control window and the sources fill them.
class TFmonitor final : public QWidget {
    Q_OBJECT
public:
    explicit TFmonitor(const DisplayOptions& options);

    ImageView* image() const { return m_image; }
    QTextEdit* redMonitor() const { return m_redMonitor; }
    TRealTimeMarquee* rtmdis() const { return m_rtmdis; }
    // Where the ticker runs: the top edge instead of the bottom one.
    void setTickerAtTop(bool top);
    bool tickerAtTop() const { return m_tickerAtTop; }
    // Gives the ticker its height, shows it across the window's width and starts it; the
    // content views take the rest of the window.
    void showTicker(int height);
    // Hides and stops the ticker; it keeps its position for the next showing.
    void hideTicker();

    int sizePreset() const { return m_sizePreset; }
    QImage& desktopFrame() { return m_desktopFrame; }

    // Size presets: border, state and size; the window is not moved.
    void N1001Click();
    void N751Click();
    void N501Click();
    void N251Click();
    void applySizePreset(int preset);

    // Placements.
    void placeOnSecondaryDisplay(); // borderless, covering the secondary display exactly
    void moveToSecondaryDisplay();  // to the secondary display's corner, shape unchanged
    void placeOnPrimaryDisplay();   // to 0, 0, shape unchanged
    void backToPrimaryDisplay();    // 0, 0, sizable, a quarter of the primary display

    // Applies the display options to the image view.
    void yoom();

    // The first screen that is not the primary one, or null with a single screen.
    static QScreen* secondaryScreen();

Q_SIGNALS:
    void activated();
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setBorderless(bool borderless);
    void leaveMaximizedState();
    void layoutViews();
    void redMonitorChange();

    const DisplayOptions& m_options;
    ImageView* m_image;
    QTextEdit* m_redMonitor;
    TRealTimeMarquee* m_rtmdis;
    bool m_tickerAtTop = false;
    int m_sizePreset = 3;
    QImage m_desktopFrame;
};

} // namespace orvella
