#include "WidgetTestHelpers.h"
#include "ui/QuestionDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestHelpers;

class TestQuestionDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void layout_data();
    void layout();
    void okAcceptsAQuestion_data();
    void okAcceptsAQuestion();
    void okRefusesABlankQuestion_data();
    void okRefusesABlankQuestion();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void closedWithoutOkChangesNothing();
    void eachOpeningStartsEmpty();
};

void TestQuestionDialog::cleanup()
{
    MessageBox::reset();
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

// How a control keeps to the box it was designed in.
enum class Fit
{
    Box,
    TextAtLeft,
    TextCentred
};
Q_DECLARE_METATYPE(Fit)

void TestQuestionDialog::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box"); // the designed box in pixels
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1_0")
        << "Label1_0" << QRect(13, 4, 325, 29) << Fit::Box
        << "Close your eyes and take a deep breath. Think of the problem on hand with a calm mind.";
    QTest::newRow("Label1_1") << "Label1_1" << QRect(16, 39, 319, 13) << Fit::TextCentred
                              << "Let the QZ Kelvarin help you find the answer.";
    QTest::newRow("Label1_3") << "Label1_3" << QRect(18, 93, 315, 13) << Fit::TextCentred
                              << "Let the Oracle help you make the right decision.";
    QTest::newRow("Label1_4")
        << "Label1_4" << QRect(13, 112, 325, 29) << Fit::Box
        << "Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No.";
    QTest::newRow("Label1_5") << "Label1_5" << QRect(15, 152, 179, 13) << Fit::TextAtLeft
                              << "Please Enter Your Question";
    QTest::newRow("txtQuestion") << "txtQuestion" << QRect(15, 168, 321, 20) << Fit::Box << "";
    QTest::newRow("cmdOK") << "cmdOK" << QRect(144, 200, 67, 27) << Fit::Box << "OK";
}

void TestQuestionDialog::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(Fit, fit);
    QFETCH(QString, text);

    RecordingContext fixture;
    QuestionDialog dialog(*fixture.context);
    QCOMPARE(dialog.size(), QSize(350, 240));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));

    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->y(), box.y());
    switch (fit) {
    case Fit::Box:
        QCOMPARE(widget->geometry(), box);
        break;
    case Fit::TextAtLeft:
        QCOMPARE(widget->x(), box.x());
        break;
    case Fit::TextCentred:
        QVERIFY(qAbs(widget->geometry().center().x() - box.center().x()) <= 1);
        break;
    }
    QVERIFY(dialog.rect().contains(widget->geometry()));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        // The text must fit: a wrapping label needs no more lines than its box holds.
        if (label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else
            QVERIFY(label->sizeHint().width() <= label->width());
    }
}

void TestQuestionDialog::okAcceptsAQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "Will it rain?"
                           << "Will it rain?";
    QTest::newRow("padded with two spaces") << "  Will  it rain?  "
                                            << "Will  it rain?";
    QTest::newRow("led by a tab, which stays") << "\tWill it rain?"
                                               << "\tWill it rain?";
    QTest::newRow("Devanagari") << u"क्या वर्षा होगी?"_qs << u"क्या वर्षा होगी?"_qs;
}

void TestQuestionDialog::okAcceptsAQuestion()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    RecordingContext fixture;
    fixture.context->question = QStringLiteral("earlier question");
    QuestionDialog dialog(*fixture.context);
    whenModalAppears([typed](QWidget* modal) {
        modal->findChild<QLineEdit*>("txtQuestion")->setText(typed);
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(fixture.context->question, stored);
    QVERIFY(fixture.context->questionShown);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestQuestionDialog::okRefusesABlankQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "    ";
}

void TestQuestionDialog::okRefusesABlankQuestion()
{
    QFETCH(QString, typed);

    RecordingContext fixture;
    fixture.context->question = QStringLiteral("earlier question");
    MessageBox::setNextAnswer(MessageBox::Ok);
    QuestionDialog dialog(*fixture.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    box->setText(typed);
    dialog.findChild<QPushButton*>("cmdOK")->setFocus();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please Enter Your Question"));
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Critical);
    QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(dialog.isVisible());
    QCOMPARE(box->text(), typed);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(fixture.context->question, QStringLiteral("earlier question"));
    QVERIFY(!fixture.context->questionShown);
}

void TestQuestionDialog::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestQuestionDialog::enterAndEscapeDoNothing()
{
    QFETCH(int, key);

    RecordingContext fixture;
    QuestionDialog dialog(*fixture.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    QTest::keyClicks(box, "Will it rain?");
    QTest::keyClick(box, Qt::Key(key));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(!fixture.context->questionShown);
    QVERIFY(fixture.context->question.isEmpty());
}

void TestQuestionDialog::closedWithoutOkChangesNothing()
{
    RecordingContext fixture;
    fixture.context->question = QStringLiteral("kept");
    QuestionDialog dialog(*fixture.context);
    whenModalAppears([](QWidget* modal) {
        modal->findChild<QLineEdit*>("txtQuestion")->setText("not accepted");
        modal->close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(fixture.context->question, QStringLiteral("kept"));
    QVERIFY(!fixture.context->questionShown);
}

void TestQuestionDialog::eachOpeningStartsEmpty()
{
    RecordingContext fixture;
    {
        QuestionDialog first(*fixture.context);
        whenModalAppears([](QWidget* modal) {
            modal->findChild<QLineEdit*>("txtQuestion")->setText("first");
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        first.exec();
    }
    QuestionDialog second(*fixture.context);
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(second.findChild<QLineEdit*>("txtQuestion")->text(), QString());
    QVERIFY(second.findChild<QLineEdit*>("txtQuestion")->hasFocus());
    QCOMPARE(fixture.context->question, QStringLiteral("first"));
}

QTEST_MAIN(TestQuestionDialog)
#include "tst_questiondialog.moc"
