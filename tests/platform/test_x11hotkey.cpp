// The system-wide hot key on the real X server, pressed from outside with xdotool.
#include "platform/globalhotkey.h"
#include "platform/platform.h"
#include "xinput.h"
#include "xkeygrab.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <array>
#include <memory>
#include <xcb/xcb.h>

namespace orvella::test {
namespace {

// The combination grabbed by most tests; the first test presses it and its neighbours with extra
// modifiers, missing modifiers, another key or a lock switched on.
const QKeyCombination ctrlF11(Qt::ControlModifier, Qt::Key_F11);

// Counts the key presses of F11 that reach Qt's connection, grabbed or not.
class RawPressCounter final : public QAbstractNativeEventFilter {
public:
    // The filter is installed in the constructor and removed in the destructor, so a counter on
    // the stack counts only presses sent while it is in scope.
    explicit RawPressCounter(xcb_keycode_t keycode) : m_keycode(keycode) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RawPressCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    // Masking response_type with 0x7f clears the bit the X server sets on events delivered through
    // SendEvent, so both kinds compare equal to XCB_KEY_PRESS. Returning false passes every event
    // on to Qt, so the hot key under test still receives the presses counted here.
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_key_press_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS && event->detail == m_keycode)
            ++presses;
        return false;
    }
    // Every auto-repeated press is counted as well, which is how the held-key test proves that the
    // server really repeated F11.
    int presses = 0;

private:
    xcb_keycode_t m_keycode;
};

// The modifier and lock state of the server's keyboard.
uint16_t keyboardState() {
    // The query uses a connection of its own rather than Qt's, and the reply's mask carries both
    // modifier and lock bits, such as XCB_MOD_MASK_LOCK for CapsLock. A failed reply yields 0,
    // which reads as no lock on.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const uint16_t state = reply ? reply->mask : 0;
    free(reply);
    xcb_disconnect(c);
    return state;
}

// Holds a lock (CapsLock or NumLock) on for the life of the object; the server keeps the state.
class LockOn {
public:
    // If the lock is already on, nothing is pressed and m_toggled stays false, so the destructor
    // leaves it on. Otherwise one press turns it on, and the flag tells the destructor to press it
    // again and restore the server's earlier state.
    LockOn(QString key, uint16_t mask) : m_key(std::move(key)) {
        if (keyboardState() & mask)
            return;
        xdotool({"key", m_key});
        m_toggled = true;
        EXPECT_TRUE(keyboardState() & mask) << "the lock did not come on";
    }
    ~LockOn() {
        if (m_toggled)
            xdotool({"key", m_key});
    }
    // Copies are forbidden so that a single toggle is never undone twice.
    LockOn(const LockOn&) = delete;
    LockOn& operator=(const LockOn&) = delete;

private:
    QString m_key;
    bool m_toggled = false;
};

class X11HotKeyTest : public ::testing::Test {
protected:
    // The name check stops the suite on a session that is not X11. The lambda can use hotKey here
    // because members are built in declaration order, platform first, before SetUp runs.
    void SetUp() override {
        ASSERT_EQ(platform->name(), "x11");
        QObject::connect(hotKey.get(), &GlobalHotKey::pressed, [this] { ++presses; });
    }

    std::unique_ptr<Platform> platform = createPlatform();
    std::unique_ptr<GlobalHotKey> hotKey = platform->createGlobalHotKey();
    int presses = 0;
};

// One grab serves every case. Cases that expect a press wait in settle until it arrives, and every
// case then runs events for 200 ms more, so a late or extra press is still counted. Worked
// example: ctrl+shift+F11 expects 0 because the extra Shift makes a different combination, while
// the Caps_Lock and Num_Lock rows of ctrl+F11 expect 1, so those lock bits must not stop the grab
// from matching.
TEST_F(X11HotKeyTest, FiresForExactlyTheCombinationUnderAnyLockState) {
    struct Case {
        const char* keys;
        const char* lock; // a lock key switched on first, or none
        uint16_t lockMask;
        int presses;
    };
    const Case cases[] = {
        {"ctrl+F11", nullptr, 0, 1},
        {"ctrl+F11", "Caps_Lock", XCB_MOD_MASK_LOCK, 1},
        {"ctrl+F11", "Num_Lock", XCB_MOD_MASK_2, 1},
        {"ctrl+shift+F11", nullptr, 0, 0},
        {"ctrl+shift+F11", "Caps_Lock", XCB_MOD_MASK_LOCK, 0},
        {"F11", nullptr, 0, 0},
        {"ctrl+F10", nullptr, 0, 0},
        {"ctrl+super+F11", nullptr, 0, 0},
    };
    ASSERT_TRUE(hotKey->grab(ctrlF11));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + (c.lock ? c.lock : ""));
        presses = 0;
        // The LockOn is declared inside the loop body, so its destructor turns the lock off again
        // before the next case starts.
        std::unique_ptr<LockOn> lock;
        if (c.lock)
            lock = std::make_unique<LockOn>(c.lock, c.lockMask);
        xdotool({"key", c.keys});
        if (c.presses > 0)
            settle([&] { return presses >= c.presses; });
        runEventsFor(200);
        EXPECT_EQ(presses, c.presses);
    }
}

// The keys are held for 1500 ms so that the server auto-repeats F11. The raw counter must see more
// than two presses, which proves repeats arrived, while the hot key's signal must count one.
TEST_F(X11HotKeyTest, HeldKeyWithAutoRepeatCountsOnce) {
    ASSERT_TRUE(hotKey->grab(ctrlF11));
    RawPressCounter raw(
        f11Keycode(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()));
    xdotool({"keydown", "ctrl+F11"});
    runEventsFor(1500);
    xdotool({"keyup", "ctrl+F11"});
    runEventsFor(200);
    EXPECT_GT(raw.presses, 2) << "the server did not repeat the held key";
    EXPECT_EQ(presses, 1);

    // The next physical press counts again.
    xdotool({"key", "ctrl+F11"});
    // A separate press after the key-up must fire again, so the suppression of repeats must end
    // when the key is released.
    EXPECT_TRUE(settle([&] { return presses == 2; }));
}

// Another program holding the combination under any one lock state makes the grab fail as a
// whole: no press arrives and none of the four grabs is left behind.
TEST_F(X11HotKeyTest, CombinationHeldByAnotherClientLeavesNoGrab) {
    // Each state in lockStates is tried in turn. The other client's grab ends with the inner
    // block, so combinationIsFree can then check that the refused grab of ours left nothing
    // behind.
    for (const uint16_t held : lockStates) {
        SCOPED_TRACE(held);
        presses = 0;
        {
            OtherClient other;
            ASSERT_TRUE(other.grabCtrlF11(held));
            EXPECT_FALSE(hotKey->grab(ctrlF11));
            xdotool({"key", "ctrl+F11"});
            runEventsFor(200);
            EXPECT_EQ(presses, 0);
        }
        EXPECT_TRUE(combinationIsFree());
    }
}

TEST_F(X11HotKeyTest, ReleaseAndDestructionGiveTheCombinationBack) {
    ASSERT_TRUE(hotKey->grab(ctrlF11));
    EXPECT_FALSE(combinationIsFree());
    hotKey->release();
    EXPECT_TRUE(combinationIsFree());
    xdotool({"key", "ctrl+F11"});
    runEventsFor(200);
    EXPECT_EQ(presses, 0);

    // Grabbing another combination gives up the first one.
    ASSERT_TRUE(hotKey->grab(ctrlF11));
    // Grabbing Shift+F10 while Ctrl+F11 is held must give up Ctrl+F11, which is checked before the
    // new combination is pressed.
    ASSERT_TRUE(hotKey->grab(QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)));
    EXPECT_TRUE(combinationIsFree());
    xdotool({"key", "shift+F10"});
    EXPECT_TRUE(settle([&] { return presses == 1; }));

    ASSERT_TRUE(hotKey->grab(ctrlF11));
    // Resetting the pointer destroys the hot key while a grab is active; the destruction alone
    // must free the combination.
    hotKey.reset();
    EXPECT_TRUE(combinationIsFree());
}

// Each combination is grabbed without a release in between, so every case also relies on a new
// grab replacing the previous one. Qt::KeypadModifier is what selects the keypad keys, KP_5 and
// KP_Add, instead of the main-row 5 and plus.
TEST_F(X11HotKeyTest, KeysOfTheShortcutTextAreFoundOnTheKeyboard) {
    struct Case {
        QKeyCombination combination;
        const char* keys; // as xdotool names them
    };
    const Case cases[] = {
        {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_A), "ctrl+alt+a"},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_7), "shift+7"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), "ctrl+Next"},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_5), "ctrl+KP_5"},
        {QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Plus), "alt+KP_Add"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Space), "ctrl+space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        presses = 0;
        ASSERT_TRUE(hotKey->grab(c.combination));
        xdotool({"key", c.keys});
        EXPECT_TRUE(settle([&] { return presses == 1; }));
    }
    // Keys the shortcut text cannot name are refused.
    EXPECT_FALSE(hotKey->grab(QKeyCombination(Qt::Key_Menu)));
    // Meta with F11 must be refused as well; only the return value of grab is checked for both of
    // these.
    EXPECT_FALSE(hotKey->grab(QKeyCombination(Qt::MetaModifier, Qt::Key_F11)));
}

} // namespace
} // namespace orvella::test
