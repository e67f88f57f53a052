#include "WidgetTestHelpers.h"
#include "shell/LinkLauncher.h"
#include "ui/AboutDialog.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

using namespace TestHelpers;

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void layout_data();
    void layout();
    void closes_data();
    void closes();
    void linksOpenEachTimeAndStayOpen_data();
    void linksOpenEachTimeAndStayOpen();
    void secondOpeningShowsTheSame();
};

void TestAboutDialog::cleanup()
{
    MessageBox::reset();
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

void TestAboutDialog::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // empty: sized to its text or picture
    QTest::addColumn<QString>("text");

    QTest::newRow("picIcon") << "picIcon" << QPoint(6, 8) << QSize(32, 32) << "";
    QTest::newRow("Label2") << "Label2" << QPoint(50, 8) << QSize() << "QZ Kelvarin v1.0";
    QTest::newRow("Label1")
        << "Label1" << QPoint(50, 26) << QSize(311, 65)
        << "QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas written by "
           "Saint Goswami Tulsidas. This Oracle gives you divinely inspired answers to your "
           "day-to-day problems. Find more Dunmere Softwares at www.orlavane.example.";
    QTest::newRow("lblHomePage") << "lblHomePage" << QPoint(91, 91) << QSize()
                                 << "Click here to visit " + LinkLauncher::forumHomePage();
    QTest::newRow("Label3")
        << "Label3" << QPoint(6, 120) << QSize(355, 41)
        << "Home Business Opportunity. Start your own Internet business and make money online. Get "
           "this software fully branded for your website.";
    QTest::newRow("lblCobrand") << "lblCobrand" << QPoint(208, 161) << QSize()
                                << "Click here for more details";
    QTest::newRow("cmdOK") << "cmdOK" << QPoint(277, 200) << QSize(84, 23) << "OK";
}

void TestAboutDialog::layout()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, text);

    RecordingContext fixture;
    AboutDialog dialog(*fixture.context);
    QCOMPARE(dialog.size(), QSize(367, 226));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), position);
    if (size.isValid())
        QCOMPARE(widget->size(), size);
    QVERIFY2(dialog.rect().contains(widget->geometry()), "control runs past the window");
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     "wrapped text overflows its box");
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
}

void TestAboutDialog::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void TestAboutDialog::closes()
{
    QFETCH(QString, how);

    RecordingContext fixture;
    QMainWindow owner;
    owner.show();
    AboutDialog dialog(*fixture.context, &owner);
    bool focusOnOk = false;
    whenModalAppears([&](QWidget* modal) {
        auto* ok = modal->findChild<QPushButton*>("cmdOK");
        focusOnOk = ok->hasFocus();
        if (how == "ok")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(modal, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    QVERIFY(focusOnOk);
    QVERIFY(fixture.opened->isEmpty());
    // A dialog of the main window: no taskbar entry of its own.
    QCOMPARE(dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr,
             owner.windowHandle());
}

void TestAboutDialog::linksOpenEachTimeAndStayOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("lblHomePage") << "lblHomePage" << LinkLauncher::forumHomePage();
    QTest::newRow("lblCobrand opens the full-brand page") << "lblCobrand" << LinkLauncher::fullBrandPage();
}

void TestAboutDialog::linksOpenEachTimeAndStayOpen()
{
    QFETCH(QString, link);
    QFETCH(QString, address);

    RecordingContext fixture;
    AboutDialog dialog(*fixture.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* label = dialog.findChild<QLabel*>(link);
    QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(fixture.openedAddresses(), QStringList({address, address, address}));
    QVERIFY(dialog.isVisible());
}

void TestAboutDialog::secondOpeningShowsTheSame()
{
    RecordingContext fixture;
    QImage first;
    {
        AboutDialog dialog(*fixture.context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        first = dialog.grab().toImage();
        QTest::mouseClick(dialog.findChild<QLabel*>("lblHomePage"), Qt::LeftButton);
    }
    AboutDialog again(*fixture.context);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.grab().toImage(), first);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
