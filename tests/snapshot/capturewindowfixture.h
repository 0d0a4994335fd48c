#pragma once

// The whole program with the capture window open, its folder chosen and Ctrl+F11 entered, as
// the operator leaves it before arming the shortcut key.
#include "mainformfixture.h"
#include "savedframes.h"
#include "snapshot/hotkeyedit.h"
#include "snapshot/usaveimage.h"

#include <QDir>
#include <QTemporaryDir>

namespace orvella::test {

class CaptureWindowTest : public MainFormTest {
protected:
    CaptureWindowTest() {
        app.sharedFrame().setFrame(testFrame());
        save().show();
        ScriptedPrompts::Answer folder;
        folder.fileNames = QStringList{dir.path()};
        prompts.answer(folder);
        save().BitBtn1Click();
        save().HotKey()->setHotKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
    }

    TFsave& save() { return app.captureWindow(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

} // namespace orvella::test
