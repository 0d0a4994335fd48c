/*
 * Turns remote and keyboard keys into slide steps and into the audience states Black, Freeze and
 * Logo, and keeps the display window's cover, the menu ticks and the badge in line with those
 * states. Keys arrive three ways: an application-wide event filter for presses in the control or
 * display window, Ctrl+Alt hot keys for the states, and, while a show runs and the options ask for
 * it, system-wide grabs of the remote's plain keys. All three end in press(), which toggles
 * AudienceStates for state keys and otherwise calls the slide player's button handlers, but only
 * in the Images source. optionsChanged enables the state hot keys and arms or releases the grabs,
 * while showStarted and showEnded bracket the show. Keys the system refused are listed on the
 * preview's held-keys line and on the options page.
 */
#include "app/presentercontrols.h"

#include "app/audiencebadge.h"
#include "app/mainunit.h"
#include "display/audiencecover.h"
#include "display/confidenceview.h"
#include "display/presenterpage.h"
#include "display/umonitor.h"
#include "slides/slidepanel.h"
#include "slides/slideplayer.h"
#include "snapshot/tfishotkey.h"
#include "ui/background.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <span>

namespace orvella {

namespace {

// A key paired with the command it runs; the tables below are searched in order and the first
// match wins.
struct KeyCommand {
    Qt::Key key;
    PresenterKey command;
};

// The keys a remote sends, and the ones a keyboard offers for the same steps.
constexpr KeyCommand kClickerKeys[] = {
    {Qt::Key_PageDown, PresenterKey::Next},   {Qt::Key_Right, PresenterKey::Next},
    {Qt::Key_Down, PresenterKey::Next},       {Qt::Key_Space, PresenterKey::Next},
    {Qt::Key_PageUp, PresenterKey::Previous}, {Qt::Key_Left, PresenterKey::Previous},
    {Qt::Key_Up, PresenterKey::Previous},     {Qt::Key_Backspace, PresenterKey::Previous},
    {Qt::Key_Home, PresenterKey::First},      {Qt::Key_End, PresenterKey::Last},
    {Qt::Key_F5, PresenterKey::Start},        {Qt::Key_Escape, PresenterKey::Stop},
};

// Plain letters, so the event filter only acts on them in the control or display window, and never
// in an input that takes keys itself.
constexpr KeyCommand kStateKeys[] = {
    {Qt::Key_B, PresenterKey::Black},
    {Qt::Key_Period, PresenterKey::Black},
    {Qt::Key_F, PresenterKey::Freeze},
    {Qt::Key_L, PresenterKey::Logo},
};

// From every program the states take Ctrl+Alt with their letter, which no remote sends and few
// programs use.
constexpr KeyCommand kStateHotKeys[] = {
    {Qt::Key_B, PresenterKey::Black},
    {Qt::Key_F, PresenterKey::Freeze},
    {Qt::Key_L, PresenterKey::Logo},
};

// Keys that an input of the window needs for itself.
bool takesKeysItself(const QObject* receiver) {
    // Spin boxes and line edits always keep their keys, so typing B or Space into them never runs
    // a command.
    if (qobject_cast<const QAbstractSpinBox*>(receiver) || qobject_cast<const QLineEdit*>(receiver))
        return true;
    const auto* text = qobject_cast<const QTextEdit*>(receiver);
    // A read-only text edit lets the keys through; only an editable one keeps them.
    return text && !text->isReadOnly();
}

bool isStateKey(PresenterKey key) {
    // The keys whose auto-repeat the event filter swallows, so that holding one does not flip the
    // state back and forth.
    return key == PresenterKey::Black || key == PresenterKey::Freeze || key == PresenterKey::Logo;
}

// The enabled keys of `keys` that the system refused, as the operator reads them.
QStringList refusedKeys(const std::vector<TfisHotKey*>& keys) {
    QStringList refused;
    // A key counts as refused only when it is enabled, has a combination and failed to register,
    // so disabled hot keys never appear; each is shown in the platform's native text, for example
    // Ctrl+Alt+B.
    for (const TfisHotKey* key : keys)
        if (key->Enabled() && key->Key() && !key->registered())
            refused << QKeySequence(*key->Key()).toString(QKeySequence::NativeText);
    return refused;
}

} // namespace

// Any modifier other than the keypad flag gives None: Shift+Right or Ctrl+B does nothing, while
// keypad Page Down still steps on.
PresenterKey presenterKeyFor(QKeyCombination combination) {
    // A key of the keypad counts as the same key.
    if (combination.keyboardModifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return PresenterKey::None;
    for (const std::span<const KeyCommand> table :
         {std::span<const KeyCommand>(kClickerKeys), std::span<const KeyCommand>(kStateKeys)})
        for (const KeyCommand& k : table)
            if (k.key == combination.key())
                return k.command;
    return PresenterKey::None;
}

// Wires the states, the options, the logo and awaited pictures to the display window's cover,
// creates the Ctrl+Alt state hot keys and ties the show's start and end to the slide row's
// buttons; enabling the hot keys is left to optionsChanged.
PresenterControls::PresenterControls(Platform& platform, TMainForm& mainForm, TFmonitor& monitor,
                                     PresenterPage& page)
    : m_platform(platform), m_mainForm(mainForm), m_page(page), m_monitor(monitor),
      m_badge(new AudienceBadge(mainForm.Panel1(), mainForm.panelALL(), QRect(236, 6, 90, 20))),
      m_heldKeysNote(new QLabel(mainForm.Panel1())),
      m_view(std::make_unique<ConfidenceView>(monitor)) {
    buildMenu();
    // Below the place of the notice of a disconnected display, in the same colours.
    m_heldKeysNote->setObjectName(QStringLiteral("heldKeysNote"));
    m_heldKeysNote->setAlignment(Qt::AlignCenter);
    // Spans Panel1's full width at y 24, 18 pixels high; as a child of Panel1, it is deleted with
    // it.
    m_heldKeysNote->setGeometry(0, 24, mainForm.Panel1()->width(), 18);
    setBackground(m_heldKeysNote, QColor(249, 178, 36));
    m_heldKeysNote->hide();
    connect(&m_states, &AudienceStates::changed, this, &PresenterControls::stateChanged);
    connect(&page, &PresenterPage::optionsChanged, this, &PresenterControls::optionsChanged);
    connect(&page, &PresenterPage::logoChanged, monitor.cover(), &AudienceCover::setLogo);
    // The connection above covers later changes; this hands over the page's present logo so that
    // the cover starts with it.
    monitor.cover()->setLogo(page.logo());
    // A fade to a slide still being decoded waits for its picture.
    connect(&mainForm.slidePanel().player(), &SlidePlayer::pictureAwaited, monitor.cover(),
            &AudienceCover::setContentAwaited);

    // One hot key per state, each Ctrl+Alt plus its letter; the lambda captures the command by
    // value, so each hot key runs its own state through press.
    for (const KeyCommand& k : kStateHotKeys) {
        auto* hotKey = new TfisHotKey(platform, this);
        hotKey->setKey(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, k.key));
        connect(hotKey, &TfisHotKey::OnHotKey, this,
                [this, command = k.command] { press(command); });
        // Kept so that optionsChanged can enable all three together and refusedKeys can list those
        // the system refused.
        m_stateHotKeys.push_back(hotKey);
    }

    // A show runs from Show until Stop, Set Up or another source.
    QWidget* row = mainForm.xPanel3();
    // Finds the row's buttons by object name, so these names must match the ones the slide row
    // gives its buttons.
    const auto button = [row](const char* name) {
        return row->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    // showStarted holds the keys only if the click left the step timer running.
    connect(button("SpeedButtonPlayForward"), &QToolButton::clicked, this,
            &PresenterControls::showStarted);
    connect(button("SpeedButtonPause"), &QToolButton::clicked, this, &PresenterControls::showEnded);
    connect(button("sbadslide"), &QToolButton::clicked, this, &PresenterControls::showEnded);
    // Any source change, even choosing the same source again, ends the show and releases the
    // grabs.
    connect(&mainForm, &TMainForm::sourceModeChanged, this, &PresenterControls::showEnded);

    // Watching the whole application lets eventFilter see key presses meant for any widget of the
    // control or display window before they arrive.
    qApp->installEventFilter(this);
}

PresenterControls::~PresenterControls() = default;

void PresenterControls::buildMenu() {
    QMenu* menu = m_mainForm.popup1();
    menu->addSeparator()->setObjectName(QStringLiteral("N3"));
    // Each state item is checkable so that it can show a tick; the lambda captures the state by
    // value, so each item toggles its own state.
    const auto addState = [&](const char* caption, const char* name, AudienceState state) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        // The tick follows the state, whatever changed it.
        connect(action, &QAction::triggered, this, [this, state] { m_states.toggle(state); });
        return action;
    };
    m_black = addState("Black", "Black1", AudienceState::Black);
    m_freeze = addState("Freeze", "Freeze1", AudienceState::Freeze);
    m_logo = addState("Logo", "Logo1", AudienceState::Logo);
    // Reuses the one ConfidenceView made in the constructor; a second choice of the item only
    // brings it to the front again.
    m_audienceView = menu->addAction(QStringLiteral("Audience View"));
    m_audienceView->setObjectName(QStringLiteral("AudienceView1"));
    connect(m_audienceView, &QAction::triggered, this, [this] {
        m_view->show();
        m_view->raise();
    });
}

bool PresenterControls::runsSlides() const {
    // Slide steps apply only while the Images source is active.
    return m_mainForm.sourceMode() == SourceMode::Images;
}

// State keys toggle in any source and always return true. For example, Right in the Images source
// calls SpeedButton11Click and returns true, while in the Desktop source it returns false so that
// the key goes on to its widget.
bool PresenterControls::press(PresenterKey key) {
    const struct {
        PresenterKey key;
        AudienceState state;
    } states[] = {
        {PresenterKey::Black, AudienceState::Black},
        {PresenterKey::Freeze, AudienceState::Freeze},
        {PresenterKey::Logo, AudienceState::Logo},
    };
    for (const auto& s : states) {
        if (s.key == key) {
            m_states.toggle(s.state);
            return true;
        }
    }
    // None, and any step key outside Images, returns false, which lets eventFilter pass the key
    // on.
    if (key == PresenterKey::None || !runsSlides())
        return false;
    // The stepping buttons' own handlers, with their rules.
    const struct {
        PresenterKey key;
        void (SlidePlayer::*step)();
    } steps[] = {
        {PresenterKey::Next, &SlidePlayer::SpeedButton11Click},
        {PresenterKey::Previous, &SlidePlayer::SpeedButton10Click},
        {PresenterKey::First, &SlidePlayer::SpeedButtonFirstOneClick},
        {PresenterKey::Last, &SlidePlayer::SpeedButtonLastOneClick},
        {PresenterKey::Start, &SlidePlayer::SpeedButtonPlayForwardClick},
        {PresenterKey::Stop, &SlidePlayer::SpeedButtonPauseClick},
    };
    // Calls the matching handler through its member pointer on the Images source's player.
    for (const auto& s : steps)
        if (s.key == key)
            (m_mainForm.slidePanel().player().*s.step)();
    // Start and Stop also bracket the show, as clicks of those two buttons do.
    if (key == PresenterKey::Start)
        showStarted();
    else if (key == PresenterKey::Stop)
        showEnded();
    // Every other step key was matched above, so the command counts as run.
    return true;
}

// True only when every Ctrl+Alt state hot key is registered; one refused key makes it false.
bool PresenterControls::stateHotKeysHeld() const {
    for (const TfisHotKey* hotKey : m_stateHotKeys)
        if (!hotKey->registered())
            return false;
    return true;
}

// Returns true to consume the key only when press ran a command or a state key repeats; everything
// else goes on to its receiver.
bool PresenterControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    // Keys in other windows, and keys for inputs that take them, pass on untouched.
    if ((window != &m_mainForm && window != &m_monitor) || takesKeysItself(watched))
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const PresenterKey key = presenterKeyFor(keyEvent->keyCombination());
    // A held key toggles once.
    if (keyEvent->isAutoRepeat() && isStateKey(key))
        return true;
    // Repeats of step keys are not swallowed, so holding Right keeps stepping; an unmatched key
    // gives None, and press returns false.
    return press(key);
}

// Each menu item is ticked only when the state equals its own, so at most one tick is on, and a
// state that matches none of them clears all three.
void PresenterControls::stateChanged(AudienceState state) {
    m_monitor.cover()->setState(state);
    m_black->setChecked(state == AudienceState::Black);
    m_freeze->setChecked(state == AudienceState::Freeze);
    m_logo->setChecked(state == AudienceState::Logo);
    m_badge->showState(state);
}

// Keeps the options for armClickerKeys, then hands the fade to the cover and turns all three state
// hot keys on or off together.
void PresenterControls::optionsChanged(const PresenterOptions& options) {
    m_options = options;
    m_monitor.cover()->setFadeMs(options.fadeMs);
    for (TfisHotKey* hotKey : m_stateHotKeys)
        hotKey->setEnabled(options.stateHotKeys);
    // Read after setEnabled, so disabled hot keys drop out of the list; the options page gets an
    // empty text when nothing is refused.
    const QStringList refused = refusedKeys(m_stateHotKeys);
    m_page.showKeyNote(refused.isEmpty() ? QString()
                                         : QStringLiteral("Another program holds %1; B, F and L "
                                                          "in the control window work instead.")
                                               .arg(refused.join(QStringLiteral(", "))));
    // Turning the option on during a show grabs the keys at once; turning it off gives them back
    // at once.
    if (options.clickerKeysEverywhere)
        armClickerKeys();
    else
        releaseClickerKeys();
    // armClickerKeys returns early when there is nothing to arm, so the line is refreshed here for
    // the state hot keys' new status.
    showHeldKeys();
}

void PresenterControls::showStarted() {
    // Only a running step timer counts as a show; a Show click that left the timer stopped leaves
    // the keys free.
    if (!m_mainForm.slidePanel().stepTimer().isActive())
        return;
    m_showRunning = true;
    armClickerKeys();
}

void PresenterControls::showEnded() {
    // With no show running, this only refreshes the line, since the grab list is already empty.
    m_showRunning = false;
    releaseClickerKeys();
}

void PresenterControls::armClickerKeys() {
    // Needs a running show and the option; the last check stops a second call from grabbing the
    // twelve keys twice.
    if (!m_showRunning || !m_options.clickerKeysEverywhere || !m_clickerGrabs.empty())
        return;
    for (const KeyCommand& k : kClickerKeys) {
        auto* grab = new TfisHotKey(m_platform, this);
        // Plain keys with no modifier, so while the grabs are armed, Space or the arrows pressed
        // in any program go to the show.
        grab->setKey(QKeyCombination(k.key));
        grab->setEnabled(true);
        connect(grab, &TfisHotKey::OnHotKey, this, [this, command = k.command] { press(command); });
        m_clickerGrabs.push_back(grab);
    }
    // Lists any of the new grabs that the system refused.
    showHeldKeys();
}

// A grab's own press may end the show, so the grabs are given back at once and deleted later.
void PresenterControls::releaseClickerKeys() {
    for (TfisHotKey* grab : m_clickerGrabs) {
        grab->setEnabled(false);
        grab->deleteLater();
    }
    // Emptying the list makes clickerKeysHeld false and lets a later armClickerKeys grab the keys
    // again.
    m_clickerGrabs.clear();
    showHeldKeys();
}

// A key another program holds reaches that program, not the show: the operator is told while
// it matters, without stopping the show.
void PresenterControls::showHeldKeys() {
    // Covers both the state hot keys and the remote's grabs; for example, refused Ctrl+Alt+B and
    // Space give "Another program holds Ctrl+Alt+B, Space".
    const QStringList refused = refusedKeys(m_stateHotKeys) + refusedKeys(m_clickerGrabs);
    m_heldKeysNote->setText(
        QStringLiteral("Another program holds %1").arg(refused.join(QStringLiteral(", "))));
    m_heldKeysNote->setVisible(!refused.isEmpty());
    // Raised so that it stays above Panel1's other children.
    m_heldKeysNote->raise();
}

} // namespace orvella
