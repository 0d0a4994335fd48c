// The presenter's options and the audience state without an X server.
#include "mainformfixture.h"

#include "app/presentercontrols.h"
#include "display/audiencecover.h"
#include "display/presenterpage.h"
#include "display/uoptions.h"
#include "imaging/imagecodec.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>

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
