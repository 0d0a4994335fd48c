// The presenter's options and the audience state without an X server.
#include "mainformfixture.h"

#include "app/presentercontrols.h"
#include "display/audiencecover.h"
#include "display/confidenceview.h"
#include "display/presenterpage.h"
#include "display/uoptions.h"
#include "imaging/imagecodec.h"
#include "testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <optional>

namespace orvella::test {
namespace {

using Presenter = MainFormTest;

ScriptedPrompts::Answer chosenFile(const QString& path) {
    ScriptedPrompts::Answer answer;
    answer.fileNames = {path};
    return answer;
}

// A logo that cannot be read is refused with the reason and the one chosen before stays; a good
// one is kept in the settings file with the other options and read back at the next start.
TEST_F(Presenter, LogoChoiceAndOptionsOutliveARun) {
    PresenterPage& page = *app.options().presenterPage();
    const QString logo = scratch.path() + QStringLiteral("/logo.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(saveImageFile(picture, logo, ImageFormat::Png).ok());
    const QString broken = scratch.path() + QStringLiteral("/broken.png");
    writeAll(broken, "not a picture");

    prompts.answer(chosenFile(logo));
    page.chooseLogoClick();
    EXPECT_EQ(page.options().logoPath, logo);
    EXPECT_EQ(page.logo().pixelColor(0, 0), QColor(Qt::yellow));

    prompts.answer(chosenFile(broken));
    page.chooseLogoClick();
    const auto warnings = prompts.askedOfKind(QStringLiteral("message"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("broken.png")))
        << warnings[0].text.toStdString();
    EXPECT_EQ(warnings[0].icon, PromptIcon::Warning);
    EXPECT_EQ(page.options().logoPath, logo);

    page.fadeSeconds()->setValue(0.5);
    page.stateHotKeys()->setChecked(true);
    main().close();
    const std::string file = readAll(QStringLiteral("Orvella.cfg"));
    EXPECT_NE(file.find("LogoPicture=" + logo.toStdString() + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("FadeMs=500\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("StateHotKeys=1\r\n"), std::string::npos) << file;

    // The next start takes them; a logo gone meanwhile is named on the page.
    QFile::remove(logo);
    Application next(*platform, prompts);
    PresenterPage& nextPage = *next.options().presenterPage();
    EXPECT_EQ(nextPage.options().fadeMs, 500);
    EXPECT_TRUE(nextPage.stateHotKeys()->isChecked());
    EXPECT_TRUE(nextPage.logo().isNull());
    EXPECT_TRUE(nextPage.logoPath()->text().contains(QStringLiteral("Cannot be shown")))
        << nextPage.logoPath()->text().toStdString();
}

// The audience view opens where the operator left it in the run before, at the size given it;
// a place that is on no screen now (a display gone) brings it back to the primary display.
TEST_F(Presenter, AudienceViewPlaceOutlivesARun) {
    struct Case {
        const char* what;
        QRect left;
        QRect opened; // null: the size left, centred on the primary display
    };
    const Case cases[] = {
        {"on the audience display", QRect(2000, 100, 640, 360), QRect(2000, 100, 640, 360)},
        {"on the primary display", QRect(30, 600, 300, 200), QRect(30, 600, 300, 200)},
        {"on no screen", QRect(5000, 2000, 400, 240), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Application> run;
        run.emplace(*platform, prompts);
        ConfidenceView& view = run->presenter().audienceView();
        view.show();
        view.setGeometry(c.left);
        view.hide();
        run->mainForm().close();
        const std::string file = readAll(QStringLiteral("Orvella.cfg"));
        EXPECT_NE(file.find("AudienceViewWidth=" + std::to_string(c.left.width()) + "\r\n"),
                  std::string::npos)
            << file;
        run.reset();

        Application next(*platform, prompts);
        ConfidenceView& opened = next.presenter().audienceView();
        next.presenter().audienceViewAction()->trigger();
        if (c.opened.isNull()) {
            EXPECT_EQ(opened.size(), c.left.size());
            const QPoint offCentre =
                opened.geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << "," << offCentre.y();
        } else {
            EXPECT_EQ(opened.geometry(), c.opened);
        }
        opened.hide();
    }

    // A file that asks for more than the desktop gets a window the desktop's size.
    writeAll(QStringLiteral("Orvella.cfg"),
             "[Presenter]\r\nAudienceViewLeft=0\r\nAudienceViewTop=0\r\n"
             "AudienceViewWidth=30000\r\nAudienceViewHeight=20000\r\n");
    Application next(*platform, prompts);
    EXPECT_EQ(next.presenter().audienceView().size(), QSize(3200, 1080));
}

// Without a fade the audience sees each change at once, as before these controls existed; each
// state goes back to live with its own command, and another state's command switches over.
TEST_F(Presenter, StatesToggleAndChangesAreInstantWithoutAFade) {
    AudienceStates& states = app.presenter().states();
    AudienceCover& cover = *monitor().cover();
    main().SpeedButton2Click();
    main().SpeedButton8Click();
    EXPECT_FALSE(cover.fading());
    EXPECT_TRUE(cover.isHidden());

    struct Step {
        PresenterKey key;
        AudienceState after;
    };
    const Step steps[] = {
        {PresenterKey::Black, AudienceState::Black}, {PresenterKey::Logo, AudienceState::Logo},
        {PresenterKey::Logo, AudienceState::Live},   {PresenterKey::Freeze, AudienceState::Freeze},
        {PresenterKey::Black, AudienceState::Black}, {PresenterKey::Black, AudienceState::Live},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(audienceStateName(s.after).toStdString());
        EXPECT_TRUE(app.presenter().press(s.key));
        EXPECT_EQ(states.state(), s.after);
        EXPECT_EQ(cover.state(), s.after);
        EXPECT_FALSE(cover.fading());
        EXPECT_EQ(cover.isHidden(), s.after == AudienceState::Live);
    }
    // The remote's slide keys belong to the Images source only.
    EXPECT_FALSE(app.presenter().press(PresenterKey::Next));
}

} // namespace
} // namespace orvella::test
