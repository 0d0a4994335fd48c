#pragma once

#include "display/audiencestate.h"
#include "display/presenteroptions.h"

#include <QKeyCombination>
#include <QObject>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;

namespace orvella {

class AudienceBadge;
class ConfidenceView;
class Platform;
class PresenterPage;
class TFmonitor;
class TMainForm;
class TfisHotKey;

// What a key of a presentation remote, or of the keyboard, does.
enum class PresenterKey {
    None,
    Next,
    Previous,
    First,
    Last,
    Start,
    Stop,
    Black,
    Freeze,
    Logo,
};

// The remote's keys: Page Down, Right, Down and Space step on, Page Up, Left, Up and Backspace
// back, Home and End go to the ends, F5 starts the show and Esc stops it; B or "." black the
// audience out, F freezes it, L shows the logo. Other combinations, modifiers included, do nothing.
PresenterKey presenterKeyFor(QKeyCombination combination);

// The presenter's controls around the audience display: the audience state with its menu items,
// keys, system-wide hot keys and the badge on the control window's preview; the remote's keys for
// the slide show, also from every program while a show runs when the options ask for it; the
// audience view; and the fade and logo of the options, handed to the display window.
class PresenterControls final : public QObject {
    Q_OBJECT
public:
    PresenterControls(Platform& platform, TMainForm& mainForm, TFmonitor& monitor,
                      PresenterPage& page);
    ~PresenterControls() override;

    AudienceStates& states() { return m_states; }
    // Runs the key's command; false when the key does nothing in the present source.
    bool press(PresenterKey key);
    // Whether a show started from Show or F5 holds the remote's keys from every program.
    bool clickerKeysHeld() const { return !m_clickerGrabs.empty(); }
    // Whether Black, Freeze and Logo are held from every program.
    bool stateHotKeysHeld() const;

    QAction* blackAction() const { return m_black; }
    QAction* freezeAction() const { return m_freeze; }
    QAction* logoAction() const { return m_logo; }
    QAction* audienceViewAction() const { return m_audienceView; }
    AudienceBadge* badge() const { return m_badge; }
    // The line on the control window's preview that names the keys another program holds, of
    // the armed hot keys and of a running show's remote keys; hidden when there are none.
    QLabel* heldKeysNote() const { return m_heldKeysNote; }
    ConfidenceView& audienceView() { return *m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void stateChanged(AudienceState state);
    void optionsChanged(const PresenterOptions& options);
    void showStarted();
    void showEnded();
    void armClickerKeys();
    void releaseClickerKeys();
    bool runsSlides() const;
    void showHeldKeys();

    Platform& m_platform;
    TMainForm& m_mainForm;
    PresenterPage& m_page;
    TFmonitor& m_monitor;
    PresenterOptions m_options;
    AudienceStates m_states;
    QAction* m_black = nullptr;
    QAction* m_freeze = nullptr;
    QAction* m_logo = nullptr;
    QAction* m_audienceView = nullptr;
    AudienceBadge* m_badge;
    QLabel* m_heldKeysNote;
    std::unique_ptr<ConfidenceView> m_view;
    // Children of this object.
    std::vector<TfisHotKey*> m_stateHotKeys;
    std::vector<TfisHotKey*> m_clickerGrabs;
    bool m_showRunning = false;
};

} // namespace orvella
