// SPDX-License-Identifier: GPL-3.0-or-later
#include "packaging/Version.h"
#include "tests/ui/DialogFixture.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

using TS = TestSettings;

// Takes the addresses the system's opener would be given, and opens nothing.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // The handler is found by its name at run time, so Open has to stay a slot with a single QUrl
    // argument; the compiler would not notice a mismatch.
    UrlCatcher() {
        for (const char* scheme : {"mailto", "https", "http"}) {
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
        }
    }
    // Handlers belong to the process and not to this object, so the same three schemes are unset
    // here; otherwise links opened by later tests would still be directed at it.
    ~UrlCatcher() override {
        for (const char* scheme : {"mailto", "https", "http"}) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
    }
    Q_DISABLE_COPY_MOVE(UrlCatcher)

    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

TEST_F(DialogTest, AboutLinksOpenMailAndHomePage) {
    StartWithDialogs({TS::Dword("Langwige", 3)});
    // Made before the window opens and living until the end of the test, so both clicks are caught
    // and the list can still be read after the window has closed.
    UrlCatcher catcher;
    OpenFromMenu("About", [&](QDialog* about) {
        EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
        EXPECT_EQ(Child<QLabel>(about, "Label1")->text(), QStringLiteral("Тримбола на немецком"));
        EXPECT_EQ(Child<QLabel>(about, "Label5")->text(),
                  QStringLiteral("Версия ") + QLatin1String(Version::Text));
        QLabel* mail = Child<QLabel>(about, "Label4");
        QLabel* home = Child<QLabel>(about, "Label6");
        for (QLabel* link : {mail, home}) {
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
        EXPECT_EQ(mail->toolTip(), QStringLiteral("Пишите сюда"));
        EXPECT_EQ(home->toolTip(), QStringLiteral("Заходите сюда"));
        // The order of these two clicks decides the order of the caught addresses: mail is
        // urls[0], the home page urls[1].
        QTest::mouseClick(mail, Qt::LeftButton);
        QTest::mouseClick(home, Qt::LeftButton);
        // Escape does nothing; Enter presses the only button.
        QTest::keyClick(about, Qt::Key_Escape);
        EXPECT_TRUE(about->isVisible());
        QTest::keyClick(Child<QPushButton>(about, "Button1"), Qt::Key_Return);
        EXPECT_FALSE(about->isVisible());
    });
    // An ASSERT, since with fewer than two addresses the indexing below would run past the end of
    // the list.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toString(),
              QStringLiteral("mailto:trimbola@vexmoor.org?subject=About_Trimbola-") +
                  QLatin1String(Version::Text));
    EXPECT_EQ(catcher.urls[1].toString(), QStringLiteral("https://vexmoor.org/trimbola"));
}

} // namespace

#include "AboutWindowTest.moc"
