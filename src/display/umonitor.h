#pragma once

#include "display/displayoptions.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QTextDocument;
class QTextEdit;
class QScreen;

namespace orvella {

class AudienceCover;
class ImageView;
class SharedFrame;
class TRealTimeMarquee;

// The display window: what the audience sees on the secondary display. It holds the image
// view, the rich-text view and the ticker strip. It shows each frame the shared frame sends and
// blacks out when that is cleared.
class TFmonitor final : public QWidget {
    Q_OBJECT
public:
    TFmonitor(const DisplayOptions& options, SharedFrame& frame);

    TRealTimeMarquee* rtmdis() const { return m_rtmdis; }
    // Over all the views: black, frozen, logo and fades.
    AudienceCover* cover() const { return m_cover; }
    // The picture view in place of the text view.
    void showPictures();
    // Neither view: the window shows its black background.
    void hidePictures();
    // Puts `frame` in the picture view; it differs from the frame shown only in `changed`.
    void showPicture(const QImage& frame, const QRegion& changed);
    // The text view in place of the picture view, holding a copy of `text`.
    void showText(const QTextDocument& text);
    // Fills the picture view with black.
    void blackOut();
    // The picture view's zoom, as the display options give it.
    void setZoom(double zoom);
    // Where the ticker runs: the top edge instead of the bottom one.
    void setTickerAtTop(bool top);
    bool tickerAtTop() const { return m_tickerAtTop; }
    // Gives the ticker its height, shows it across the window's width and starts it; the
    // content views take the rest of the window.
    void showTicker(int height);
    // Hides and stops the ticker; it keeps its position for the next showing.
    void hideTicker();

    int sizePreset() const { return m_sizePreset; }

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
    // The placement when the program starts: on the audience display, or at 0, 0 waiting for
    // one to be connected; placedAtStart() says which.
    void placeAtStart();
    // The operator chose another audience display (or none): the window goes there if it is
    // following the audience display.
    void audienceChoiceChanged();
    // Whether the audience display went away while the window was on it, until it comes back
    // or the window is shown by hand.
    bool audienceDisconnected() const { return m_disconnected; }

    // Applies the display options to the image view.
    void yoom();

    // The audience display: the one named on the command line when it is connected, else the
    // one chosen in the options when it is connected and not the primary, otherwise the first
    // screen that is not the primary; null with a single screen.
    QScreen* audienceScreen() const;
    // The screen the command line names for this run, by QScreen::name(); empty for none.
    void setAudienceScreenName(const QString& name) { m_audienceScreenName = name; }
    // The screen the desktop source mirrors where it is not the primary (null: the primary);
    // the window leaves it for another audience display.
    void setMirroredScreen(QScreen* screen);

Q_SIGNALS:
    // Where placeAtStart() put the window: on the audience display, or waiting for one.
    void placedAtStart(bool onAudienceDisplay);
    void activated();
    void closing();
    // The audience display went away (true), or came back or the window was shown by hand.
    void audienceDisconnectedChanged(bool disconnected);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // How the window relates to the audience display: covering it, waiting for one to come,
    // or placed by the operator's hand, which screen changes leave alone.
    enum class Placement { Audience, Waiting, Hand };

    QScreen* audienceScreenAfterChange(QScreen* current) const;
    void coverScreen(QScreen& screen);
    // On reaching the audience display it covers, the window covers it exactly again.
    void holderScreenReached();
    void watchScreen(QScreen* screen);
    void followScreens();
    void setDisconnected(bool disconnected);
    void setBorderless(bool borderless);
    void leaveMaximizedState();
    void layoutViews();
    void redMonitorChange();

    const DisplayOptions& m_options;
    QPointer<QScreen> m_mirrored;
    ImageView* m_image;
    QTextEdit* m_redMonitor;
    TRealTimeMarquee* m_rtmdis;
    AudienceCover* m_cover;
    bool m_tickerAtTop = false;
    int m_sizePreset = 3;

    QString m_audienceScreenName;
    Placement m_placement = Placement::Hand;
    QPointer<QScreen> m_holder; // the audience display the window covers
    bool m_showWhenBack = false;
    bool m_disconnected = false;
    bool m_following = false; // the window is hidden or shown by the screen changes themselves
    // Screen changes come in bursts (a dock, a resolution change as a remove and an add): the
    // window follows once they have settled.
    QTimer m_screensSettled;
};

} // namespace orvella
