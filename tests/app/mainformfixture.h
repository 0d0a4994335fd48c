#pragma once

#include "app/application.h"
#include "app/mainunit.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "platform/platform.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace orvella::test {

// The whole set of windows as the program creates them, with scripted prompts.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : platform(createPlatform()), app(*platform, prompts) {
        main().show();
        QApplication::processEvents();
    }

    TMainForm& main() { return app.mainForm(); }
    TFmonitor& monitor() { return app.monitor(); }
    ImageView& image() { return *app.monitor().image(); }

    ScriptedPrompts prompts;
    std::unique_ptr<Platform> platform;
    Application app;
};

} // namespace orvella::test
