// The compact forms that a phone's screen takes (ui/FormFactor.h): every window with the same
// controls and texts as its desktop form, laid out in a phone's width upright and turned, with
// text a phone's user can read and targets a finger can hit. Runs on the offscreen platform
// with a phone's screen, 390 x 844 pixels (fixtures/phone-screen.json).

#include "AppTestHelpers.h"
#include "app/Translation.h"
#include "oracle/Oracle.h"
#include "ui/AboutDialog.h"
#include "ui/Accessibility.h"
#include "ui/FormFactor.h"
#include "ui/MainWindow.h"
#include "ui/QuestionDialog.h"
#include "ui/ReferFriendWindow.h"
#include "ui/SymbolGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TestHelpers;

namespace {

// Every text a window shows or names through its named controls, by control: what the
// form and the window's code put there.
QMap<QString, QString> namedTexts(const QWidget* window)
{
    QMap<QString, QString> texts;
    const auto add = [&texts](const QObject* object, const QString& text) {
        if (!object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_")))
            texts.insert(object->objectName(), text);
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        add(label, label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        add(button, button->text());
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
        add(box, box->title());
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        add(box, box->text());
    for (const QMenu* menu : window->findChildren<QMenu*>())
        add(menu, menu->title());
    for (const QAction* action : window->findChildren<QAction*>())
        add(action, action->text());
    return texts;
}

// The rows of ink of a widget's first line of text as painted: from the top of its highest
// letter to the bottom of its lowest, the rows where the text's colour differs from the
// background's.
int firstLineInkHeight(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    const auto inked = [&](int y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return std::any_of(line, line + image.width(),
                           [background](QRgb pixel) { return qAbs(qGray(pixel) - qGray(background)) > 96; });
    };
    int top = 0;
    while (top < image.height() && !inked(top))
        ++top;
    int bottom = top;
    while (bottom < image.height() && inked(bottom))
        ++bottom;
    return (bottom - top) / qRound(image.devicePixelRatio());
}

// Visible controls that reach past the window's right edge: nothing may be cut off or need a
// sideways scroll.
QStringList pastRightEdge(QWidget* window)
{
    QStringList past;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->isWindow() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A control inside a scroll area counts where its column lies, not where it is scrolled to.
        const QRect onWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (onWindow.right() >= window->width())
            past.append(QStringLiteral("%1 (%2 to %3)")
                            .arg(widget->objectName())
                            .arg(onWindow.left())
                            .arg(onWindow.right()));
    }
    return past;
}

// Lays a window out at a screen's size, as the program shows it there, and waits for the
// layouts to settle.
void showAt(QWidget* window, QSize size)
{
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::sendPostedEvents();
    QTest::qWait(0);
}

// With KELVARIN_SCREENSHOT_DIR set, keeps a picture of the window for a look.
void saveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QStringLiteral("compact-%1.png").arg(name)));
}

template <typename T> T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

} // namespace

class tst_CompactForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsAsOnTheDesktop_data();
    void textsAsOnTheDesktop();
    void gridFillsTheScreen_data();
    void gridFillsTheScreen();
    void resultReadsTopToBottom_data();
    void resultReadsTopToBottom();
    void dialogsFitTheWidth_data();
    void dialogsFitTheWidth();
    void questionIsASheetAcrossTheTop();

private:
    // Builds a window in the compact or the desktop form.
    QWidget* build(const QString& window, bool compact);

    std::unique_ptr<RecordingContext> m_fixture;
    QList<QPointer<QWidget>> m_windows;
};

void tst_CompactForms::initTestCase()
{
    Accessibility::installAccessibleFactories();
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(390, 844));
    m_fixture = std::make_unique<RecordingContext>();
}

void tst_CompactForms::cleanup()
{
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        delete window;
    m_windows.clear();
    FormFactor::setCompact(false);
    Translation::apply(QLocale(QLocale::English));
}

QWidget* tst_CompactForms::build(const QString& window, bool compact)
{
    FormFactor::setCompact(compact);
    QWidget* built = nullptr;
    if (window == QLatin1String("main window")) {
        built = new MainWindow(*m_fixture->context);
    } else if (window == QLatin1String("result page")) {
        auto* main = new MainWindow(*m_fixture->context);
        main->ensureResultPage();
        built = main;
    } else if (window == QLatin1String("question dialog")) {
        built = new QuestionDialog;
    } else if (window == QLatin1String("About")) {
        built = new AboutDialog(*m_fixture->context);
    } else if (window == QLatin1String("refer-a-friend window")) {
        // The same one of its support texts in either form.
        m_fixture->context->random.queueValues({0.6f});
        built = new ReferFriendWindow(*m_fixture->context);
    }
    built->setAttribute(Qt::WA_DeleteOnClose, false);
    m_windows.append(built);
    return built;
}

void tst_CompactForms::textsAsOnTheDesktop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QLocale>("locale");
    for (const char* window :
         {"main window", "result page", "question dialog", "About", "refer-a-friend window"})
        for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::Hindi, QLocale::India)})
            QTest::addRow("%s, %s", window, qPrintable(QLocale::languageToString(locale.language())))
                << window << locale;
}

// The compact forms take their texts from the desktop forms: every control the desktop form
// names is there, under its name, with the same text, in English and in Hindi.
void tst_CompactForms::textsAsOnTheDesktop()
{
    QFETCH(QString, window);
    QFETCH(QLocale, locale);
    QCOMPARE(Translation::apply(locale), locale.language());
    const QMap<QString, QString> desktop = namedTexts(build(window, false));
    const QMap<QString, QString> compact = namedTexts(build(window, true));
    QVERIFY(desktop.size() > 3);
    for (auto it = desktop.cbegin(); it != desktop.cend(); ++it) {
        QVERIFY2(compact.contains(it.key()), qPrintable(it.key() + QStringLiteral(" is missing")));
        QCOMPARE(compact.value(it.key()), it.value());
    }
}

void tst_CompactForms::gridFillsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("tile");
    QTest::addColumn<bool>("menuBarAbove");
    // The tile: the screen's shorter side less the menu bar's, in 15 whole pixels.
    QTest::newRow("phone upright, 390 x 844") << QSize(390, 844) << 26 << true;
    QTest::newRow("phone turned, 844 x 390") << QSize(844, 390) << 26 << false;
    QTest::newRow("narrow phone upright, 360 x 640") << QSize(360, 640) << 24 << true;
    QTest::newRow("narrowest phone upright, 320 x 568") << QSize(320, 568) << 21 << true;
}

// The grid takes the screen's width upright and its height turned, in whole pixels per
// tile, wholly on the screen; the menus stay a tap away, above the grid or beside it.
void tst_CompactForms::gridFillsTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, tile);
    QFETCH(bool, menuBarAbove);
    auto* window = static_cast<MainWindow*>(build("main window", true));
    showAt(window, screen);
    auto* grid = child<SymbolGrid>(window, "imgSymbols");
    QVERIFY(grid);
    QCOMPARE(grid->tileRect(0).size(), QSize(tile, tile));
    const QRect gridOnWindow(grid->mapTo(window, grid->gridRect().topLeft()), grid->gridRect().size());
    QVERIFY2(window->rect().contains(gridOnWindow),
             qPrintable(QStringLiteral("the grid lies at %1, %2, %3 x %4")
                            .arg(gridOnWindow.x())
                            .arg(gridOnWindow.y())
                            .arg(gridOnWindow.width())
                            .arg(gridOnWindow.height())));
    saveShot(window, QStringLiteral("grid-%1x%2").arg(screen.width()).arg(screen.height()));
    auto* menuBar = child<QMenuBar>(window, "menuBar");
    QVERIFY(menuBar && menuBar->isVisible());
    const QRect bar(menuBar->mapTo(window, QPoint(0, 0)), menuBar->size());
    if (menuBarAbove)
        QVERIFY(bar.bottom() < gridOnWindow.top());
    else
        QVERIFY(bar.left() > gridOnWindow.right() || bar.right() < gridOnWindow.left());
    QVERIFY2(pastRightEdge(window).isEmpty(), qPrintable(pastRightEdge(window).join(", ")));
    // A click in the middle of a tile consults that tile.
    QSignalSpy consulted(window, &MainWindow::tileActivated);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->tileRect(17).center());
    QCOMPARE(consulted.size(), 1);
    QCOMPARE(consulted.first().first().toInt(), 17);
}

void tst_CompactForms::resultReadsTopToBottom_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("phone upright, English") << QSize(390, 844) << QLocale(QLocale::English);
    QTest::newRow("phone turned, English") << QSize(844, 390) << QLocale(QLocale::English);
    QTest::newRow("phone upright, Hindi") << QSize(390, 844) << QLocale(QLocale::Hindi, QLocale::India);
}

// The result page at a phone's size: the answer, the question and the reference, Back, the
// verse card as text, then the forum line and the promotion, one under the other, none cut
// off at the side; the text large enough to read and Back large enough for a finger; the
// column scrolls where it is longer than the screen.
void tst_CompactForms::resultReadsTopToBottom()
{
    QFETCH(QSize, screen);
    QFETCH(QLocale, locale);
    Translation::apply(locale);
    auto* window = static_cast<MainWindow*>(build("main window", true));
    showAt(window, screen);
    // Cell 0's answer, "You will have good results...": its first line has letters that rise
    // (l, h, d) and one that falls (g), whose ink spans the text's whole height.
    const std::optional<Consultation> consultation = Oracle::consult(0);
    QVERIFY(consultation);
    window->showResult(QStringLiteral("Will my journey be safe?"), *consultation);
    QCoreApplication::sendPostedEvents();

    auto* answer = child<QLabel>(window, "lblResult_1");
    auto* back = child<QAbstractButton>(window, "cmdBack");
    QVERIFY(answer && back);
    QCOMPARE(answer->text(), consultation->answerText);
    QVERIFY2(back->width() >= 44 && back->height() >= 44,
             qPrintable(QStringLiteral("Back is %1 x %2").arg(back->width()).arg(back->height())));
    const int ink = firstLineInkHeight(answer);
    QVERIFY2(ink >= 16, qPrintable(QStringLiteral("the answer's first line is %1 pixels high").arg(ink)));

    // In reading order, each below the one before, none cut off at the side.
    const QStringList order = {"lblResult_1", "lblResult_0", "lblResult_2", "cmdBack",
                               "imgVeda",     "Label14",     "fraFullBrand"};
    int previousTop = -1;
    for (const QString& name : order) {
        const QWidget* widget = window->findChild<QWidget*>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        const int top = widget->mapTo(window, QPoint(0, 0)).y();
        QVERIFY2(top > previousTop, qPrintable(name + QStringLiteral(" is not below what comes before it")));
        previousTop = top;
    }
    QVERIFY2(pastRightEdge(window).isEmpty(), qPrintable(pastRightEdge(window).join(", ")));
    saveShot(window,
             QStringLiteral("result-%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(locale.name()));

    // The verse card is set as its lines of text; a column longer than the screen scrolls.
    auto* card = child<QLabel>(window, "imgVeda");
    QVERIFY(card->pixmap().isNull());
    QVERIFY(card->height() >= 5 * 16);
    auto* column = window->findChild<QScrollArea*>();
    QVERIFY(column);
    const bool longer = column->widget()->height() > column->viewport()->height();
    QCOMPARE(column->verticalScrollBar()->maximum() > 0, longer);
    if (screen.height() < screen.width())
        QVERIFY2(longer, "turned, the result is longer than the screen is high");
}

void tst_CompactForms::dialogsFitTheWidth_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QLocale>("locale");
    for (const char* window : {"question dialog", "About", "refer-a-friend window"})
        for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::Hindi, QLocale::India)})
            QTest::addRow("%s, %s", window, qPrintable(QLocale::languageToString(locale.language())))
                << window << locale;
}

// The other windows at the narrowest phone's width: every control within it, texts at least
// as large as the result's, every button and box a finger's size.
void tst_CompactForms::dialogsFitTheWidth()
{
    QFETCH(QString, window);
    QFETCH(QLocale, locale);
    Translation::apply(locale);
    QWidget* built = build(window, true);
    showAt(built, QSize(320, 568));
    saveShot(built, QStringLiteral("%1-%2").arg(window, locale.name()));
    QVERIFY2(pastRightEdge(built).isEmpty(), qPrintable(pastRightEdge(built).join(", ")));
    for (QWidget* control : built->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->objectName().isEmpty())
            continue;
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control))
            QVERIFY2(control->height() >= 44, qPrintable(QStringLiteral("%1 is %2 pixels high")
                                                             .arg(control->objectName())
                                                             .arg(control->height())));
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
            QVERIFY2(label->font().pixelSize() >= 16, qPrintable(QStringLiteral("%1 is in %2-pixel letters")
                                                                     .arg(label->objectName())
                                                                     .arg(label->font().pixelSize())));
    }
}

// The question dialog comes as a sheet across the top of the screen, as wide as the screen,
// with the question box focused (a phone then brings up its keyboard).
void tst_CompactForms::questionIsASheetAcrossTheTop()
{
    auto* main = static_cast<MainWindow*>(build("main window", true));
    FormFactor::show(main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(main->isFullScreen());
    QCOMPARE(main->geometry(), QGuiApplication::primaryScreen()->geometry());
    auto* dialog = new QuestionDialog(main);
    m_windows.append(dialog);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(dialog->geometry().topLeft(), screen.topLeft());
    QCOMPARE(dialog->width(), screen.width());
    QVERIFY(dialog->height() < screen.height());
    QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QWidget*>("txtQuestion"));
    dialog->done(QDialog::Rejected);
}

QTEST_MAIN(tst_CompactForms)
#include "tst_compactforms.moc"
