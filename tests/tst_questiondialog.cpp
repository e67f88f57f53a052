/*
 * Drives the question dialog through QtTest as a user and a screen reader would: its layout
 * against designed pixel boxes, acceptance and refusal of a typed question, keyboard-only use,
 * keys that must do nothing, its accessible interfaces, the drawing of its border and the marking
 * of translated texts. Each row builds its own QuestionDialog and watches questionAsked with a
 * QSignalSpy. Modal runs go through exec() with a callback registered by whenModalAppears that
 * acts on the dialog once it is up; modeless runs show the dialog and send input to it directly.
 * Refusals are read back from MessageBox::shown(), with their answer queued beforehand by
 * setNextAnswer, and cleanup resets MessageBox and fails any row that leaves a window open.
 */
#include "WidgetTestHelpers.h"
#include "ui/Accessibility.h"
#include "ui/QuestionDialog.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using namespace TestHelpers;
using namespace Qt::StringLiterals;

// QtTest runs each private slot as a test in declared order; a slot ending in _data supplies the
// rows for the slot of the same name without it, initTestCase runs once before all tests, and
// cleanup runs after every row.
class tst_QuestionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void layout_data();
    void layout();
    void okAcceptsAQuestion_data();
    void okAcceptsAQuestion();
    void okRefusesABlankQuestion_data();
    void okRefusesABlankQuestion();
    void answeredByKeyboardAlone_data();
    void answeredByKeyboardAlone();
    void okActsWhenItsKeyIsReleased_data();
    void okActsWhenItsKeyIsReleased();
    void enterOnFocusedOkWithBlankQuestion();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void altKeysAreNotTyped_data();
    void altKeysAreNotTyped();
    void closedWithoutOkChangesNothing();
    void eachOpeningStartsEmpty();
    void accessibility();
    void flatBorderAsBefore_data();
    void flatBorderAsBefore();
    void everyTextIsTranslatable();
};

void tst_QuestionDialog::initTestCase()
{
    // Installed once, before any dialog exists, so the accessible interfaces that accessibility()
    // queries come from these factories for every widget the rows create.
    Accessibility::installAccessibleFactories();
}

void tst_QuestionDialog::cleanup()
{
    // Run after every row, so a queued answer or the list of shown messages from one row cannot
    // reach the next; several rows assert that shown() is empty.
    MessageBox::reset();
    // Any window still open after a row, such as a message box nobody answered, appears in the
    // returned list and fails this comparison.
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

// How a control keeps to the box it was designed in.
enum class Fit
{
    // Position and size must both match the design exactly.
    Box,
    // Only the left edge and the top are held, so a label may be narrower or wider than designed
    // as long as it stays inside the dialog.
    TextAtLeft,
    // The top is held and the horizontal centre may drift by one pixel either way.
    TextCentred
};
// Registers Fit with the meta-type system, which QTest::addColumn<Fit> and QFETCH need in order to
// store it in a row.
Q_DECLARE_METATYPE(Fit)

void tst_QuestionDialog::layout_data()
{
    // Each row gives a child's object name, its designed box in dialog coordinates, how closely it
    // must keep to that box and, for labels, the exact text shown.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box"); // the designed box in pixels
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1_0")
        << "Label1_0" << QRect(13, 4, 325, 29) << Fit::Box
        << "Close your eyes and take a deep breath. Think of the problem on hand with a calm mind.";
    // For QRect(16, 39, 319, 13) the right edge is 334 and the centre x is (16 + 334) / 2 = 175,
    // so the label's centre must land between 174 and 176.
    QTest::newRow("Label1_1") << "Label1_1" << QRect(16, 39, 319, 13) << Fit::TextCentred
                              << "Let the QZ Kelvarin help you find the answer.";
    QTest::newRow("Label1_2")
        << "Label1_2" << QRect(13, 58, 325, 29) << Fit::Box
        << "Life has many problems and issues. You may at times be confused on which path to choose.";
    QTest::newRow("Label1_3") << "Label1_3" << QRect(18, 93, 315, 13) << Fit::TextCentred
                              << "Let the Oracle help you make the right decision.";
    QTest::newRow("Label1_4")
        << "Label1_4" << QRect(13, 112, 325, 29) << Fit::Box
        << "Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No.";
    // The prompt starts at x 15, y 152, but its width may follow the text.
    QTest::newRow("Label1_5") << "Label1_5" << QRect(15, 152, 179, 13) << Fit::TextAtLeft
                              << "Please Enter Your Question";
    // Neither the line edit nor the button is a QLabel, so layout() never compares their text
    // column; the button's text is checked through its accessible name instead.
    QTest::newRow("txtQuestion") << "txtQuestion" << QRect(15, 168, 321, 20) << Fit::Box << "";
    QTest::newRow("cmdOK") << "cmdOK" << QRect(144, 200, 67, 27) << Fit::Box << "OK";
}

void tst_QuestionDialog::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(Fit, fit);
    QFETCH(QString, text);

    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // A fixed 350 by 240 client area with no window frame; every designed box is measured inside
    // it.
    QCOMPARE(dialog.size(), QSize(350, 240));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));

    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    // The top edge is held for every kind of fit.
    QCOMPARE(widget->y(), box.y());
    switch (fit) {
    case Fit::Box:
        QCOMPARE(widget->geometry(), box);
        break;
    case Fit::TextAtLeft:
        QCOMPARE(widget->x(), box.x());
        break;
    case Fit::TextCentred:
        // One pixel of slack lets integer rounding of a centre go either way.
        QVERIFY(qAbs(widget->geometry().center().x() - box.center().x()) <= 1);
        break;
    }
    // Whatever the fit, the control must lie wholly inside the dialog, so a wider centred or
    // left-aligned label still cannot run off its edge.
    QVERIFY(dialog.rect().contains(widget->geometry()));
    // Only labels get the text, font and fit checks; the box and the button skip them.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        // The fit below holds for the font this machine gives for Verdana; on Debian that is
        // DejaVu Sans. Another substitute must fail here rather than fit or not by luck.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("DejaVu Sans"));
        // The text must fit: a wrapping label needs no more lines than its box holds.
        if (label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else
            QVERIFY(label->sizeHint().width() <= label->width());
    }
}

// Rows pair what is typed with what questionAsked must carry. Only spaces are trimmed: the padded
// row loses two spaces at each end but keeps the double space inside, and the leading tab
// survives, so trimming all whitespace would fail the tab row.
void tst_QuestionDialog::okAcceptsAQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "Will it rain?"
                           << "Will it rain?";
    QTest::newRow("padded with two spaces") << "  Will  it rain?  "
                                            << "Will  it rain?";
    QTest::newRow("led by a tab, which stays") << "\tWill it rain?"
                                               << "\tWill it rain?";
    // Non-Latin text must arrive unchanged in the signal.
    QTest::newRow("Devanagari") << u"क्या वर्षा होगी?"_s << u"क्या वर्षा होगी?"_s;
}

void tst_QuestionDialog::okAcceptsAQuestion()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // exec() blocks in its own event loop, so the typing and the click happen in this callback,
    // which acts on the dialog once it is shown.
    whenModalAppears([typed](QWidget* modal) {
        modal->findChild<QLineEdit*>("txtQuestion")->setText(typed);
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // Only an accepted exec() may be followed by questionAsked; the spy's first argument of its
    // first emission is the stored question.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), stored);
    QVERIFY(MessageBox::shown().isEmpty());
}

void tst_QuestionDialog::okRefusesABlankQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "    ";
}

void tst_QuestionDialog::okRefusesABlankQuestion()
{
    QFETCH(QString, typed);

    // Queued before the click so the refusal's message box is answered Ok without a user.
    MessageBox::setNextAnswer(MessageBox::Ok);
    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // Shown rather than exec'd, so the click below runs directly and the dialog can be inspected
    // while it is still open.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    box->setText(typed);
    // The focus is put on OK first, so the later QTRY_VERIFY proves that the refusal moved it back
    // to the box rather than leaving it where it was.
    dialog.findChild<QPushButton*>("cmdOK")->setFocus();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);

    // One critical message with only an Ok button for both the empty and the four-space rows:
    // blank after trimming spaces counts as empty.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please Enter Your Question"));
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Critical);
    QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // A refused question leaves the dialog open with the box still holding what was typed, spaces
    // included.
    QVERIFY(dialog.isVisible());
    QCOMPARE(box->text(), typed);
    // Polled, since the focus may come back to the box only after further events are processed.
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(asked.size(), 0);
}

void tst_QuestionDialog::answeredByKeyboardAlone_data()
{
    QTest::addColumn<int>("key"); // pressed on OK
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void tst_QuestionDialog::answeredByKeyboardAlone()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // Everything the user does goes to whatever has the keyboard focus, as on a screen.
    auto focusName = std::make_shared<QStringList>();
    whenModalAppears([key, modifiers, focusName](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal)); // keys go where the focus is
        // The first focus stop must be the question box, so typing needs no click.
        focusName->append(QApplication::focusWidget()->objectName());
        // The leading space is typed on purpose: the stored question must come out trimmed to
        // "Will it rain?".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Will it rain?"));
        // One Tab from the box reaches OK; its name is recorded before the key is sent there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusName->append(QApplication::focusWidget()->objectName());
        // Return, keypad Enter and Space each press the focused OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(*focusName, (QStringList{"txtQuestion", "cmdOK"}));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("Will it rain?"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// The last row sends only a release, with no press on OK before it, and that alone must not accept
// the dialog.
void tst_QuestionDialog::okActsWhenItsKeyIsReleased_data()
{
    QTest::addColumn<int>("key"); // on the focused OK
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("pressed"); // whether the key also went down on OK
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Return released only") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
}

// A screen reader reads the key press while the window is still the one it knows; what the
// button opens must come up after that, on the release.
void tst_QuestionDialog::okActsWhenItsKeyIsReleased()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, pressed);

    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // Shown modeless so that press and release can be sent one at a time and the state checked
    // between them.
    QVERIFY(showAndActivate(dialog));
    // Typed into the box that has the focus, then Tab moves on to OK.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Will it rain?"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* ok = QApplication::focusWidget();
    QCOMPARE(ok->objectName(), QStringLiteral("cmdOK"));

    // After the press alone the dialog stays and no signal fires; acting is left to the release.
    if (pressed) {
        QTest::keyPress(ok, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(dialog.isVisible(), "OK acted on the key press");
        QCOMPARE(asked.size(), 0);
    }
    QTest::keyRelease(ok, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Press then release: hidden, one signal, result Accepted. Release alone: still visible, no
    // signal, and the result stays at QDialog's initial 0, which is Rejected.
    QCOMPARE(dialog.isVisible(), !pressed);
    QCOMPARE(asked.size(), pressed ? 1 : 0);
    if (pressed)
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Will it rain?"));
    QCOMPARE(dialog.result(), pressed ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void tst_QuestionDialog::enterOnFocusedOkWithBlankQuestion()
{
    // Answer queued for the refusal's message box.
    MessageBox::setNextAnswer(MessageBox::Ok);
    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    QVERIFY(showAndActivate(dialog));
    // Tab straight from the empty box, so OK is pressed with nothing typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please Enter Your Question"));
    QVERIFY(dialog.isVisible());
    // After the refusal the focus goes back to the question box, polled because it may move only
    // after the message box has returned.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtQuestion"));
}

void tst_QuestionDialog::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");

    // With a question typed, pressing OK would close the dialog; with none, it would show a message.
    QTest::newRow("Return after a question") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Will it rain?";
    QTest::newRow("keypad Enter after a question")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Will it rain?";
    QTest::newRow("Escape after a question") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "Will it rain?";
    // With an empty box the same keys must not open a refusal either.
    QTest::newRow("Return in the empty box") << int(Qt::Key_Return) << int(Qt::NoModifier) << "";
    QTest::newRow("Escape in the empty box") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
}

void tst_QuestionDialog::enterAndEscapeDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);

    // Real message boxes: one that opened would be modal, and is reported and closed.
    QuestionDialog dialog;
    // No answer is queued here, so MessageBox shows real boxes; cleanup's reset before this row
    // leaves none queued.
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    QVERIFY(showAndActivate(dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    // The box must have the focus at start, so the keys below reach it as a user's would.
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, typed);
    // Sends the one key and watches for 200 ms; any modal opened in that time makes the returned
    // text non-empty and fails the row.
    QCOMPARE(modalsOpenedWithin(200,
                                [box, key, modifiers] {
                                    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                                }),
             QString());
    QVERIFY(dialog.isVisible());
    // A result of 0 rules out an accept by Return or Enter; an Escape that closed the dialog is
    // ruled out by isVisible above.
    QCOMPARE(dialog.result(), 0);
    // The text is untouched, so none of these keys was inserted as a character.
    QCOMPARE(box->text(), typed);
    QCOMPARE(asked.size(), 0);
}

void tst_QuestionDialog::altKeysAreNotTyped_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // in the box afterwards

    // No access key anywhere in the dialog: the letter must not land in the box
    QTest::newRow("Alt+H") << 'h' << int(Qt::AltModifier) << "Rain? ";
    // Each row types one key with a plain char, which QTest::keyClick turns into both a key code
    // and the character it would type.
    QTest::newRow("Alt+D") << 'd' << int(Qt::AltModifier) << "Rain? ";
    QTest::newRow("Ctrl+Alt+H") << 'h' << int(Qt::ControlModifier | Qt::AltModifier) << "Rain? ";
    QTest::newRow("Meta+H") << 'h' << int(Qt::MetaModifier) << "Rain? ";
    // Typed text still arrives: capitals, and AltGr, which is no Alt on X11
    QTest::newRow("Shift+H") << 'H' << int(Qt::ShiftModifier) << "Rain? H";
    // With AltGr the typed character arrives, so "@" is appended after "Rain? ".
    QTest::newRow("AltGr+Q gives @") << '@' << int(Qt::GroupSwitchModifier) << "Rain? @";
}

void tst_QuestionDialog::altKeysAreNotTyped()
{
    QFETCH(char, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);

    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    QVERIFY(showAndActivate(dialog));
    // Typed into the focused question box first, so each row checks only what the one modified key
    // adds after "Rain? ".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rain? "));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog.findChild<QLineEdit*>("txtQuestion")->text(), text);
    // None of these keys closes or accepts the dialog.
    QVERIFY(dialog.isVisible());
}

void tst_QuestionDialog::closedWithoutOkChangesNothing()
{
    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    // The text is set and the dialog closed from inside exec(); a close counts as a reject, so
    // exec() returns Rejected and questionAsked never fires though the box holds a question.
    whenModalAppears([](QWidget* modal) {
        modal->findChild<QLineEdit*>("txtQuestion")->setText("not accepted");
        modal->close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(asked.size(), 0);
}

void tst_QuestionDialog::eachOpeningStartsEmpty()
{
    {
        // The first dialog lives in this inner block and is destroyed before the second is built,
        // so the two share no widgets.
        QuestionDialog first;
        QSignalSpy firstAsked(&first, &QuestionDialog::questionAsked);
        whenModalAppears([](QWidget* modal) {
            modal->findChild<QLineEdit*>("txtQuestion")->setText("first");
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        first.exec();
        QCOMPARE(firstAsked.size(), 1);
        QCOMPARE(firstAsked.first().first().toString(), QStringLiteral("first"));
    }
    // A new dialog must show an empty box with the focus in it, whatever an earlier one was given.
    QuestionDialog second;
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(second.findChild<QLineEdit*>("txtQuestion")->text(), QString());
    QVERIFY(second.findChild<QLineEdit*>("txtQuestion")->hasFocus());
}

void tst_QuestionDialog::accessibility()
{
    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    QVERIFY(showAndActivate(dialog));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
    QVERIFY(window);
    // The dialog reports itself with the Dialog role.
    QCOMPARE(window->role(), QAccessible::Dialog);
    // A name of its own: every window of the program has the same title.
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("QZ Kelvarin: question"));
    // The title stays the program's shared one; only the accessible name tells this window apart.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));

    // The box is named by the label over it, and the label says what it labels.
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(question->role(), QAccessible::EditableText);
    QCOMPARE(question->text(QAccessible::Name), QStringLiteral("Please Enter Your Question"));
    // The buddy link is checked from the label's side as well.
    QCOMPARE(dialog.findChild<QLabel*>("Label1_5")->buddy(), box);

    // The text as a screen reader reads it when the focus enters the box: all of it, its
    // caret and selection, and one run of text attributes from its first letter to its last.
    // (Runs of no length made Orca drop the last letter: "Will I pass my exa".)
    QTest::keyClicks(box, QStringLiteral("Will I pass my exam?"));
    box->selectAll();
    QAccessibleTextInterface* text = question->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 20);
    QCOMPARE(text->text(0, 20), QStringLiteral("Will I pass my exam?"));
    QCOMPARE(question->text(QAccessible::Value), QStringLiteral("Will I pass my exam?"));
    QCOMPARE(text->cursorPosition(), 20);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 20));
    // Offsets 0, 7 and 19 are the first letter, the "p" of "pass" and the final "?"; each reports
    // no attributes and the one run 0 to 20, so no offset falls in a run of zero length.
    for (int offset : {0, 7, 19}) {
        QCOMPARE(text->attributes(offset, &start, &end), QString());
        QCOMPARE(QPair(start, end), QPair(0, 20));
    }
    // Asked for the line at the last letter, the interface returns the whole single-line text.
    QCOMPARE(text->textAtOffset(19, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("Will I pass my exam?"));
    // Each letter where it is drawn, left to right inside the box.
    const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    // Starts at -1 so the first letter, whose left edge is 0 or more, passes the increasing check.
    int lastLeft = -1;
    for (int offset : {0, 5, 19}) {
        // Offsets 0, 5 and 19 are "W", "I" and "?": each rectangle's centre must be inside the box
        // on screen, further right than the one before, and map back to its own offset.
        const QRect letter = text->characterRect(offset);
        QVERIFY2(onScreen.contains(letter.center()), qPrintable(QString::number(offset)));
        QVERIFY(letter.left() > lastLeft);
        lastLeft = letter.left();
        QCOMPARE(text->offsetAtPoint(letter.center()), offset);
    }
    // Offset 20 is one past the last character and has no rectangle.
    QVERIFY(text->characterRect(20).isNull());
    // Changed through the screen reader, as a typing user would change it.
    text->setSelection(0, 0, 4);
    QCOMPARE(box->selectedText(), QStringLiteral("Will"));
    QAccessibleEditableTextInterface* editable = question->editableTextInterface();
    QVERIFY(editable);
    // Replacing those four characters with "Shall" goes through to the box, one character longer.
    editable->replaceText(0, 4, QStringLiteral("Shall"));
    QCOMPARE(box->text(), QStringLiteral("Shall I pass my exam?"));
    QVERIFY(question->state().editable);
    QVERIFY(!question->state().readOnly);

    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(dialog.findChild<QPushButton*>("cmdOK"));
    QCOMPARE(ok->role(), QAccessible::PushButton);
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
    // OK offers the standard press action, so a screen reader can activate it without a key or a
    // click.
    QVERIFY(ok->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// Rows cover an empty box, a short question, text long enough to scroll so that its end is drawn,
// and Devanagari shaping.
void tst_QuestionDialog::flatBorderAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("a question") << "Will it rain tomorrow?";
    QTest::newRow("longer than the box, scrolled to its end")
        << "Will it rain tomorrow, and the day after, and all through the week until the river floods?";
    QTest::newRow("Devanagari") << u"क्या कल वर्षा होगी?"_s;
}

void tst_QuestionDialog::flatBorderAsBefore()
{
    QFETCH(QString, text);

    // The box once drew its flat border with a style sheet, which costs milliseconds at every
    // start; it must still look exactly as Qt drew that style sheet.
    QuestionDialog dialog;
    // Both must be empty: a style sheet on the dialog would cascade to the box and spoil the
    // comparison.
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);
    auto* box = dialog.findChild<QLineEdit*>("txtQuestion");
    QVERIFY(box->styleSheet().isEmpty());
    QVERIFY(dialog.styleSheet().isEmpty());

    // A child of the same dialog, so it gets the same palette and font, drawn with the old style
    // sheet.
    QLineEdit reference(&dialog);
    reference.setFrame(false);
    reference.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); padding: 0 2px; }"));
    // Placed directly below the box, 24 pixels down (its 20-pixel height plus 4), with the same
    // size, so the two grabs can be compared pixel for pixel.
    reference.setGeometry(box->geometry().translated(0, box->height() + 4));
    QVERIFY(showAndActivate(dialog));
    dialog.findChild<QPushButton*>("cmdOK")->setFocus(); // neither box shows a cursor
    box->setText(text);
    reference.setText(text);

    const QImage drawn = box->grab().toImage();
    // The grab has the designed 321 by 20 size of the box.
    QCOMPARE(drawn.size(), QSize(321, 20));
    QCOMPARE(drawn, reference.grab().toImage());
    // The line itself: one pixel in the palette's dark colour all round.
    const QColor dark = box->palette().color(QPalette::Dark);
    // (0,0), (320,0), (0,19) and (320,19) are the corner pixels and (160,0) the middle of the top
    // edge; all must be the dark palette colour.
    for (const QPoint& corner :
         {QPoint(0, 0), QPoint(320, 0), QPoint(0, 19), QPoint(320, 19), QPoint(160, 0)})
        QCOMPARE(drawn.pixel(corner), dark.rgb());
    // One pixel inside the left line, halfway down, is the base colour, so the border is a single
    // pixel wide.
    QCOMPARE(drawn.pixel(1, 10), box->palette().color(QPalette::Base).rgb());
}

void tst_QuestionDialog::everyTextIsTranslatable()
{
    // The refusal's expected text below shows the marking: the English text between « and ». A
    // title, label or button text without those marks did not pass through translation.
    MarkingTranslator translator;
    MessageBox::setNextAnswer(MessageBox::Ok);
    QuestionDialog dialog;
    QSignalSpy asked(&dialog, &QuestionDialog::questionAsked);

    QStringList unmarked;
    if (!isMarked(dialog.windowTitle()))
        unmarked.append(dialog.windowTitle());
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!isMarked(label->text()))
            unmarked.append(label->text());
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (!isMarked(button->text()))
            unmarked.append(button->text());
    QCOMPARE(unmarked, QStringList());
    // Six labels must be found, so a shorter or empty child list cannot pass the loops above by
    // having less to check.
    QCOMPARE(dialog.findChildren<QLabel*>().size(), 6);

    QVERIFY(showAndActivate(dialog));
    // Clicking OK on the empty box brings up the refusal, whose text must also come through
    // translation.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, u"\u00ABPlease Enter Your Question\u00BB"_s);
}

QTEST_MAIN(tst_QuestionDialog)
#include "tst_questiondialog.moc"
