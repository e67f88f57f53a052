/*
 * Tests the Hindi translation from end to end: choosing the language from the user's preferences,
 * switching catalogues while running, comparing the committed .ts catalogues with the embedded .qm
 * files and with what lupdate finds, and checking each window, message box and screen-reader name
 * as shown. LanguageScope applies a locale for one test and puts English back when it goes out of
 * scope; cleanup also restores English, resets MessageBox and fails when windows are left open.
 * hindiProblems walks the visible widgets and actions of a built window and collects what
 * notHindi, notCovered and overflows report. KELVARIN_SOURCE_DIR must name the source tree, and
 * KELVARIN_DEVANAGARI_FONT may name the font expected to draw Devanagari.
 */
#include "AppTestHelpers.h"
#include "app/Translation.h"
#include "app/UpdateReminder.h"
#include "oracle/Oracle.h"
#include "shell/ReferralRequest.h"
#include "shell/SiteConfig.h"
#include "ui/AboutDialog.h"
#include "ui/Accessibility.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/PushButton.h"
#include "ui/QuestionDialog.h"
#include "ui/ReferFriendWindow.h"
#include "ui/ResultPage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace TestHelpers;

namespace {

// Used by LanguageScope and the data rows; EnglishLocale is also what every test returns to.
const QLocale HindiLocale(QLocale::Hindi, QLocale::India);
const QLocale EnglishLocale(QLocale::English, QLocale::UnitedStates);

// Shows the program in the locale's language for one test, and in English again afterwards.
class LanguageScope
{
public:
    // Translation::apply returns the language it actually chose, which may differ from the
    // locale's (French gives English in applySwitchesEveryText); that is what language() reports.
    explicit LanguageScope(const QLocale& locale) : m_language(Translation::apply(locale)) {}
    // The destructor restores English even when a failed QVERIFY or QCOMPARE returns from the test
    // early.
    ~LanguageScope() { Translation::apply(EnglishLocale); }
    QLocale::Language language() const { return m_language; }

private:
    QLocale::Language m_language;
};

// True as soon as any one character is Devanagari.
bool hasDevanagari(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Devanagari; });
}

// What of a shown text must be Devanagari: the text without the names that stay in Latin
// letters (the program's name, its version, the web hosts) and without the access-key
// markers "(&F)". Anything Latin left over is a word the catalogue did not translate.
QString withoutNames(QString text)
{
    // Strips an access-key marker written apart, one upper-case letter in brackets, such as
    // "(&F)"; a bare "(F)" or a lower-case one stays.
    text.remove(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)")));
    // Names are removed as whole substrings, in this order: "QZ Kelvarin" goes before "Kelvarin",
    // so the full name leaves no stray "QZ" behind.
    for (const QString& name :
         {SiteConfig::forumHomeAddress(), SiteConfig::forumWebAddress(), SiteConfig::forumHostName(),
          SiteConfig::forumDomainName(), QStringLiteral("QZ Kelvarin"), QStringLiteral("Kelvarin")})
        text.remove(name);
    return text;
}

// Empty when the text reads as Hindi: every letter outside the names is Devanagari. A text
// that is only a name ("QZ Kelvarin" for the icon) passes as it is.
QString notHindi(const QString& text)
{
    // Digits, punctuation and spaces are not letters, so they never make a text foreign; only
    // Latin or other non-Devanagari letters do.
    const QString rest = withoutNames(text);
    const bool foreign = std::any_of(rest.begin(), rest.end(), [](QChar c) {
        return c.isLetter() && c.script() != QChar::Script_Devanagari;
    });
    // The second condition catches a blank text: "  " is reported, while "QZ Kelvarin" is empty
    // only after the names are removed and so passes.
    if (foreign || (withoutNames(text).trimmed().isEmpty() && text.trimmed().isEmpty()))
        return QStringLiteral("not Hindi: \"%1\"").arg(text);
    return QString();
}

// Empty when the font the text is drawn with has a glyph for every character: Devanagari
// comes from a fallback font that covers it, and no character shows as a missing-glyph box.
QString notCovered(const QFont& font, const QString& text)
{
    // Laid out with the font so Qt's fallback picks the family that really draws each run.
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(100000);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QStringList families;
    for (const QGlyphRun& run : runs) {
        families.append(run.rawFont().familyName());
        // Glyph index 0 is a font's missing-glyph glyph, the box the user would see.
        if (run.glyphIndexes().contains(0))
            return QStringLiteral("missing glyph in \"%1\" (%2)").arg(text, run.rawFont().familyName());
    }
    for (QChar c : text) {
        // Only Devanagari base characters are looked up. Non-spacing marks are skipped; a mark
        // that draws as a missing glyph has already been caught by the run check above.
        if (c.script() != QChar::Script_Devanagari || c.category() == QChar::Mark_NonSpacing)
            continue;
        // A character counts as covered when the font of any run supports it, not only the run
        // that drew it.
        const bool covered = std::any_of(runs.begin(), runs.end(), [c](const QGlyphRun& run) {
            return run.rawFont().supportsCharacter(c);
        });
        if (!covered)
            return QStringLiteral("no font for U+%1 in \"%2\" (drawn with %3)")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                .arg(text, families.join(u','));
    }
    return QString();
}

// Where a label's text puts ink, relative to the label: its text drawn the way the label
// draws it (same box, font and alignment) but on a larger canvas and never clipped. Only
// solid pixels count, at least half opaque; the faint edge of a letter's smoothing does not.
QRect inkBounds(const QLabel* label)
{
    // A 40 px pad on each side keeps ink that leaves the label's box on the canvas, where it is
    // measured. Coordinates are shifted back by the pad, so negative values lie above or to the
    // left of the label.
    const int pad = 40;
    QImage image(label->width() + 2 * pad, label->height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        const int margin = label->margin();
        // The rectangle the label draws its text in: contentsRect less the margin on each side,
        // moved by the pad.
        const QRect box =
            label->contentsRect().adjusted(margin, margin, -margin, -margin).translated(pad, pad);
        const int flags =
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
        painter.drawText(box, flags, label->text());
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                ink |= QRect(x - pad, y - pad, 1, 1);
    // With no ink the result is a null QRect (top 0, bottom -1, left 0, right -1), which passes
    // every check in overflows and cutAtTheTop.
    return ink;
}

// Empty when the label's text fits its box: a wrapping label needs no more lines than its
// box holds, a one-line label no more width, and no stroke of any letter runs past the
// bottom or the sides of the box.
QString overflows(const QLabel* label)
{
    if (label->wordWrap()) {
        // heightForWidth gives the height the wrapped text needs at the label's current width;
        // more than the label's height means lines would be cut off.
        if (label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("wrapped text needs %1 px, box has %2")
                .arg(label->heightForWidth(label->width()))
                .arg(label->height());
    } else if (label->sizeHint().width() > label->width()) {
        return QStringLiteral("one-line text needs %1 px, box has %2")
            .arg(label->sizeHint().width())
            .arg(label->width());
    }
    const QRect ink = inkBounds(label);
    // Worked example: a label 20 px high whose ink ends on row 22 gives "3 px below" (22 + 1 -
    // 20).
    if (ink.bottom() >= label->height())
        return QStringLiteral("letters reach %1 px below the box").arg(ink.bottom() + 1 - label->height());
    // The top edge is left to cutAtTheTop, which signsAboveTheHeadline reports on its own.
    if (ink.left() < 0 || ink.right() >= label->width())
        return QStringLiteral("letters run past the side of the box");
    // The geometry is in the parent's coordinates, so it is compared with the parent's own rect.
    if (label->parentWidget() && !label->parentWidget()->rect().contains(label->geometry()))
        return QStringLiteral("runs past its container");
    return QString();
}

// Empty when no sign above the headline (the i and e signs, anusvara, the repha) rises past
// the top edge of the label's box.
QString cutAtTheTop(const QLabel* label)
{
    const QRect ink = inkBounds(label);
    // A negative top is ink above the label: a top of -2 gives "rise 2 px".
    if (ink.top() >= 0)
        return QString();
    return QStringLiteral("signs above the headline rise %1 px past the top of the box").arg(-ink.top());
}

// Every text a window shows: labels, buttons, frame captions, text boxes and menus. Each
// must be Hindi, drawn with a font that covers it, and fit its box.
QStringList hindiProblems(QWidget* window)
{
    QStringList problems;
    // Only non-empty results are kept, each prefixed with the widget's or action's name.
    auto check = [&problems](const QString& what, const QString& problem) {
        if (!problem.isEmpty())
            problems.append(what + QStringLiteral(": ") + problem);
    };
    if (!window->accessibleName().isEmpty())
        check(window->objectName() + QStringLiteral(" (name for screen readers)"),
              notHindi(window->accessibleName()));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so widgets on a page that is not shown are
        // skipped without the window being shown at all.
        if (!widget->isVisibleTo(window))
            continue;
        const QString name = widget->objectName();
        if (!widget->accessibleName().isEmpty())
            check(name + QStringLiteral(" (name for screen readers)"), notHindi(widget->accessibleName()));
        // A key's letter written apart, "(B)", is no word of a name.
        static const QRegularExpression keyLetter(QStringLiteral("\\(&?[A-Za-z]\\)"));
        // The name a screen reader speaks must not contain a key letter such as "(B)" or "(&B)",
        // or it would be read aloud with the name.
        if (const QString spoken = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            spoken.contains(keyLetter))
            check(name + QStringLiteral(" (name for screen readers)"),
                  QStringLiteral("\"%1\" says its access key").arg(spoken));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // An empty label, such as a picture, has no text to check.
            if (label->text().isEmpty())
                continue;
            check(name, notHindi(label->text()));
            check(name, notCovered(label->font(), label->text()));
            check(name, overflows(label));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Every "&" is removed for the checks on the drawn text, coverage and width. notHindi
            // gets the raw text, where withoutNames removes the "(&N)" marker instead.
            const QString shown = QString(button->text()).remove(u'&');
            check(name, notHindi(button->text()));
            check(name, notCovered(button->font(), shown));
            // A text exactly as wide as the button already counts as too wide.
            if (button->fontMetrics().horizontalAdvance(shown) >= button->width())
                check(name, QStringLiteral("text wider than the button"));
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            check(name, notHindi(frame->title()));
            check(name, notCovered(frame->font(), frame->title()));
        } else if (auto* box = qobject_cast<QLineEdit*>(widget); box && !box->text().isEmpty()) {
            check(name, notHindi(box->text()));
            check(name, notCovered(box->font(), box->text()));
            // Compared with contentsRect, the inside of the box's frame.
            if (box->fontMetrics().horizontalAdvance(box->text()) > box->contentsRect().width())
                check(name, QStringLiteral("text wider than the box"));
        }
    }
    // Actions are found among the window's descendants, menu entries included; their coverage is
    // checked with the window's font.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        check(action->objectName(), notHindi(action->text()));
        check(action->objectName(), notCovered(window->font(), QString(action->text()).remove(u'&')));
    }
    return problems;
}

// The family that draws Devanagari for a font that has none of its own: the fallback.
QString devanagariFamily(const QFont& font)
{
    // One Devanagari letter is laid out with the font; the family of the first run is what draws
    // it, or an empty string when nothing was laid out.
    QTextLayout layout(QStringLiteral("क"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

// One entry of a Qt Linguist catalogue.
struct Entry
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    // "unfinished", "vanished", "obsolete", or empty for a finished translation.
    QString type;
    // Set whenever a translation element was read, even an empty one; catalogueIsFinished checks
    // its type and text separately.
    bool translated = false;
};

QList<Entry> readCatalogue(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QList<Entry> entries;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name element comes before its messages in a .ts file, so each message takes
        // the last name seen.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            Entry entry;
            entry.context = context;
            // readNextStartElement walks only the message's children and returns false at its end
            // tag, which ends the loop.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    entry.source = xml.readElementText();
                } else if (xml.name() == u"comment") {
                    entry.comment = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    entry.type = xml.attributes().value(QLatin1String("type")).toString();
                    entry.translation = xml.readElementText();
                    entry.translated = true;
                } else {
                    // Other children, such as a location, are skipped whole so that the reader
                    // stays at this level.
                    xml.skipCurrentElement();
                }
            }
            entries.append(entry);
        }
    }
    // An XML error is reported through error while the entries read so far are still returned;
    // callers check error first.
    if (xml.hasError())
        *error = QStringLiteral("%1: %2").arg(path, xml.errorString());
    return entries;
}

// The letter after a single "&" (upper case), or nothing: "E&xit" has X, "name &  link" none.
QString accessKey(const QString& text)
{
    // "&&" is a literal ampersand and is removed before matching. For example "Ann && Bob (&A)"
    // becomes "Ann  Bob (&A)" and gives A, while "name &  link" has no letter after its "&" and
    // gives nothing.
    static const QRegularExpression marker(QStringLiteral("(?<!&)&([A-Za-z])"));
    return marker.match(QString(text).replace(QStringLiteral("&&"), QString())).captured(1).toUpper();
}

QString sourceDir()
{
    // initTestCase fails the whole run when this is empty.
    return qEnvironmentVariable("KELVARIN_SOURCE_DIR");
}

// By default the program's own catalogue; catalogueIsFinished also passes qtbase_hi.ts.
QString cataloguePath(const QString& file = QStringLiteral("kelvarin_hi.ts"))
{
    return QDir(sourceDir()).filePath(QStringLiteral("translations/") + file);
}

// The question the Hindi windows show in their results.
const QString HindiQuestion = QStringLiteral("क्या मेरी यात्रा सफल होगी?");

ReferralFields validReferral()
{
    // A referral that missingFieldMessage accepts, so each row of placeholdersOfTheLanguageShown
    // differs from it in one field only.
    return {QStringLiteral("राधा"), QStringLiteral("radha@example.org"), QStringLiteral("जय श्रीराम"),
            QStringLiteral("मीरा"), QStringLiteral("meera@example.org")};
}

} // namespace

class tst_Translation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void languageFromPreferences_data();
    void languageFromPreferences();
    void languagesOfTheEmbeddedCatalogues();
    void applySwitchesEveryText();

    void catalogueIsFinished_data();
    void catalogueIsFinished();
    void catalogueCoversTheSources();

    void answersAndReferences_data();
    void answersAndReferences();
    void messages_data();
    void messages();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void placeholdersOfTheLanguageShown_data();
    void placeholdersOfTheLanguageShown();
    void referralFormStartsWithHindiPlaceholders();

    void textBoxMenus_data();
    void textBoxMenus();
    void windowsInHindi_data();
    void windowsInHindi();
    void signsAboveTheHeadline_data();
    void signsAboveTheHeadline();
    void resultPageHoldsEveryAnswer();
    void accessKeysKeepTheirLetters_data();
    void accessKeysKeepTheirLetters();
    void spokenNamesLeaveOutAccessKeys_data();
    void spokenNamesLeaveOutAccessKeys();
    void screenReaderNamesInHindi_data();
    void screenReaderNamesInHindi();
    void copiedResultInHindi();
};

void tst_Translation::initTestCase()
{
    Accessibility::installAccessibleFactories();
    // A failure in initTestCase stops every test of the run.
    QVERIFY2(!sourceDir().isEmpty(), "KELVARIN_SOURCE_DIR must name the source tree (ctest sets it)");
    // A run for one Devanagari font must be drawn with that font, not a fallback.
    const QString font = qEnvironmentVariable("KELVARIN_DEVANAGARI_FONT");
    if (!font.isEmpty()) {
        // Checked only when the variable is set; otherwise any fallback family may draw
        // Devanagari.
        const QString drawing = devanagariFamily(Look::verdana(9));
        QVERIFY2(drawing == font,
                 qPrintable(QStringLiteral("Devanagari is drawn with \"%1\", not \"%2\": is its "
                                           "font package installed (./dev.sh)?")
                                .arg(drawing, font)));
    }
}

void tst_Translation::cleanup()
{
    Translation::apply(EnglishLocale);
    MessageBox::reset();
    // closeLeftoverWindows returns the names of windows still open; any of them fails the test
    // that left it.
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

void tst_Translation::languageFromPreferences_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QLocale::Language>("language");

    // What QLocale::system().uiLanguages() gives for the environment in the row name.
    QTest::newRow("LANG=hi_IN") << QStringList{"hi-IN", "hi-Deva-IN", "hi"} << QLocale::Hindi;
    QTest::newRow("LANGUAGE=hi") << QStringList{"hi", "hi-Deva-IN", "hi-IN"} << QLocale::Hindi;
    QTest::newRow("LANG=en_US") << QStringList{"en-US", "en-Latn-US", "en"} << QLocale::English;
    QTest::newRow("LANG=C") << QStringList{"C"} << QLocale::English;
    // German has no catalogue, so English.
    QTest::newRow("LANG=de_DE") << QStringList{"de-DE", "de-Latn-DE", "de"} << QLocale::English;

    // A list of preferences: the first language the program has decides.
    QTest::newRow("LANGUAGE=de:hi") << QStringList{"de", "de-Latn-DE", "de-DE", "hi", "hi-Deva-IN", "hi-IN"}
                                    << QLocale::Hindi;
    // English comes before Hindi here, so English wins even though Hindi is listed.
    QTest::newRow("LANGUAGE=en:hi") << QStringList{"en", "en-Latn-US", "en-US", "hi", "hi-Deva-IN", "hi-IN"}
                                    << QLocale::English;
    QTest::newRow("LANGUAGE=en_IN:hi") << QStringList{"en-IN", "en-Latn-IN", "en", "hi"} << QLocale::English;
    // An empty list falls back to English.
    QTest::newRow("nothing") << QStringList() << QLocale::English;
}

void tst_Translation::languageFromPreferences()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QLocale::Language, language);
    QCOMPARE(Translation::languageFor(uiLanguages), language);
}

void tst_Translation::languagesOfTheEmbeddedCatalogues()
{
    QCOMPARE(Translation::availableLanguages(), QList<QLocale::Language>({QLocale::English, QLocale::Hindi}));
    QCOMPARE(Translation::cataloguePath(QLocale::Hindi), QStringLiteral(":/i18n/kelvarin_hi.qm"));
    // A language only counts when its catalogue is there.
    QCOMPARE(Translation::languageFor({"hi-IN", "hi"}, {QLocale::English}), QLocale::English);
    // Tamil is on offer here and comes first in the preferences, so it wins; only the list passed
    // is consulted.
    QCOMPARE(Translation::languageFor({"ta-IN", "hi-IN"}, {QLocale::English, QLocale::Tamil, QLocale::Hindi}),
             QLocale::Tamil);
}

void tst_Translation::applySwitchesEveryText()
{
    // Hindi, then English again in the same process, then a language the program lacks.
    QCOMPARE(Translation::apply(HindiLocale), QLocale::Hindi);
    // Answer 5 is read again after each switch to show which catalogue is in force.
    QCOMPARE(Oracle::answerText(5), QStringLiteral("परिणाम फलदायी होगा।"));
    QCOMPARE(QString(ReferralPlaceholder::SenderName), QStringLiteral("आपका नाम"));

    QCOMPARE(Translation::apply(EnglishLocale), QLocale::English);
    QCOMPARE(Oracle::answerText(5), QStringLiteral("Result will be fruitful."));
    QCOMPARE(QString(ReferralPlaceholder::SenderName), QStringLiteral("Your Name"));

    QCOMPARE(Translation::apply(HindiLocale), QLocale::Hindi);
    // Moving from Hindi to a language without a catalogue returns to English, and the Hindi texts
    // go with it.
    QCOMPARE(Translation::apply(QLocale(QLocale::French, QLocale::France)), QLocale::English);
    QCOMPARE(Oracle::answerText(5), QStringLiteral("Result will be fruitful."));
}

void tst_Translation::catalogueIsFinished_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("embeddedAs");
    // Each row pairs a .ts file in the source tree with the path of the .qm file the program
    // loads.
    QTest::newRow("the program's texts") << "kelvarin_hi.ts" << Translation::cataloguePath(QLocale::Hindi);
    QTest::newRow("Qt's text box menus") << "qtbase_hi.ts"
                                         << ":/i18n/qtbase_hi.qm";
}

void tst_Translation::catalogueIsFinished()
{
    QFETCH(QString, file);
    QFETCH(QString, embeddedAs);

    QString error;
    const QList<Entry> entries = readCatalogue(cataloguePath(file), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(!entries.isEmpty(), "the catalogue holds no entry");

    QTranslator embedded;
    QVERIFY2(embedded.load(embeddedAs), "catalogue not embedded in the program");

    QStringList problems;
    for (const Entry& entry : entries) {
        const QString where = entry.context + QStringLiteral(" \"") + entry.source + u'"';
        // A missing translation element, a type attribute or an empty text are all counted; the
        // message names the type, or "missing". For example type "unfinished" gives "translation
        // unfinished".
        if (!entry.translated || !entry.type.isEmpty() || entry.translation.isEmpty()) {
            problems.append(where + QStringLiteral(": translation ") +
                            (entry.type.isEmpty() ? QStringLiteral("missing") : entry.type));
            continue;
        }
        // The program shows what the embedded catalogue gives, and that is this entry.
        const QByteArray comment = entry.comment.toUtf8();
        // An empty comment is passed as null, the form a tr() call without a disambiguation uses,
        // so the lookup matches the program's own.
        const QString shown =
            embedded.translate(entry.context.toUtf8().constData(), entry.source.toUtf8().constData(),
                               entry.comment.isEmpty() ? nullptr : comment.constData());
        if (shown != entry.translation)
            problems.append(where + QStringLiteral(": the program shows \"") + shown + u'"');
        // The text the program shows must itself read as Hindi, apart from names and key markers.
        if (const QString problem = notHindi(shown); !problem.isEmpty())
            problems.append(where + QStringLiteral(": ") + problem);
        // Alt+letter works on any keyboard: the access key stays the same Latin letter.
        if (accessKey(entry.translation) != accessKey(entry.source))
            problems.append(where + QStringLiteral(": access key &") + accessKey(entry.source) +
                            QStringLiteral(" became &") + accessKey(entry.translation));
        // Every %1, %2 ... of the source is filled in the translation too.
        const QRegularExpression argument(QStringLiteral("%\\d"));
        // Only "%" followed by a single digit counts; for a source "%1 of %2" the translation
        // needs both "%1" and "%2", in any order.
        for (auto match = argument.globalMatch(entry.source); match.hasNext();) {
            const QString marker = match.next().captured();
            if (!entry.translation.contains(marker))
                problems.append(where + QStringLiteral(": ") + marker + QStringLiteral(" missing"));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void tst_Translation::catalogueCoversTheSources()
{
    // lupdate reads the sources the way a translator's update does; every text it finds
    // must have its entry, and every entry must still have its text.
    const QString lupdate = QDir(QLibraryInfo::path(QLibraryInfo::BinariesPath)).filePath("lupdate");
    QVERIFY2(QFileInfo(lupdate).isExecutable(), qPrintable(lupdate + " is missing (qt6-l10n-tools)"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh_hi.ts"));
    QProcess process;
    process.setWorkingDirectory(sourceDir());
    // Scans the four source directories under the source tree into a temporary file, so the
    // committed catalogue is never touched.
    process.start(lupdate, {"-silent", "app", "ui", "shell", "oracle", "-locations", "none", "-ts", fresh});
    QVERIFY2(process.waitForFinished(120000), "lupdate did not finish within two minutes");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());

    QString error;
    const QList<Entry> found = readCatalogue(fresh, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<Entry> committed = readCatalogue(cataloguePath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // An entry is keyed by context, source and comment; the translation plays no part, so only
    // which texts exist is compared.
    auto keys = [](const QList<Entry>& entries) {
        QSet<QString> result;
        for (const Entry& entry : entries)
            result.insert(entry.context + u'|' + entry.source + u'|' + entry.comment);
        return result;
    };
    const QSet<QString> inSources = keys(found);
    const QSet<QString> inCatalogue = keys(committed);
    // A scan that found almost nothing fails with one clear message instead of reporting every
    // catalogue entry as gone.
    QVERIFY2(inSources.size() > 30, "lupdate found hardly any text");
    QStringList problems;
    for (const QString& key : inSources - inCatalogue)
        problems.append(QStringLiteral("no entry for ") + key);
    for (const QString& key : inCatalogue - inSources)
        problems.append(QStringLiteral("entry whose text has gone: ") + key);
    // QSet has no fixed order, so the problems are sorted to keep the output stable.
    problems.sort();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void tst_Translation::answersAndReferences_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("englishAnswer");

    // Each row gives a grid cell, its Hindi answer and verse reference, and the same cell's
    // English answer.
    QTest::newRow("cell 0, answer 1") << 0 << "आप जो कार्य हाथ में लेंगे, उसमें आपको अच्छा फल मिलेगा।"
                                      << "सीता जी के गौरी-पूजन में (बालकाण्ड, दोहा 235, चौपाई 4 क)"
                                      << "You will have good results in the task you take up.";
    QTest::newRow("cell 112, answer 4") << 112 << "परिणाम उत्तम होगा। आपको बड़ी सफलता मिलेगी।"
                                        << "संतों का पावन समाज (बालकाण्ड, दोहा 1, चौपाई 4 क)"
                                        << "The result will be excellent. You will achieve great success.";
    QTest::newRow("cell 224, answer 8")
        << 224 << "इस कार्य के पूरा होने में कुछ संदेह है। प्रभु पर विश्वास रखें, सब मंगल होगा।"
        << "शिव-पार्वती संवाद में (बालकाण्ड, दोहा 51, चौपाई 4 क)"
        << "There is some doubt in completion of this task. Have faith in God and everything will be fine.";
}

void tst_Translation::answersAndReferences()
{
    QFETCH(int, cell);
    QFETCH(QString, answer);
    QFETCH(QString, verse);
    QFETCH(QString, englishAnswer);

    {
        LanguageScope hindi(HindiLocale);
        // The cell is consulted while Hindi is in force, so the reply carries the Hindi texts.
        const std::optional<Consultation> reply = Oracle::consult(cell);
        QVERIFY(reply.has_value());
        QCOMPARE(reply->answerText, answer);
        QCOMPARE(reply->verseReference, verse);
        // Every answer and reference has its Hindi.
        for (int n = 1; n <= Oracle::AnswerCount; ++n) {
            QCOMPARE(notHindi(Oracle::answerText(n)), QString());
            QCOMPARE(notHindi(Oracle::verseReference(n)), QString());
        }
    }
    // Back in English, the same cell gives the English texts again.
    const std::optional<Consultation> reply = Oracle::consult(cell);
    QCOMPARE(reply->answerText, englishAnswer);
    QVERIFY(!hasDevanagari(reply->verseReference));
}

void tst_Translation::messages_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("text");

    // Each row names the situation that messages() sets up and the one Hindi text it must show.
    QTest::newRow("second instance") << "second instance"
                                     << "QZ Kelvarin पहले से चल रहा है";
    QTest::newRow("update reminder")
        << "update reminder"
        << "इस सॉफ़्टवेयर का नया संस्करण उपलब्ध हो सकता है\nक्या आप अद्यतन की जाँच करना चाहेंगे?";
    QTest::newRow("blank question") << "blank question"
                                    << "कृपया अपना प्रश्न लिखें";
    QTest::newRow("space in an e-mail address") << "space in e-mail"
                                                << "ई-मेल पते में रिक्त स्थान नहीं हो सकता";
    QTest::newRow("same e-mail address twice") << "same e-mail"
                                               << "कृपया दो अलग-अलग ई-मेल पते लिखें";
    QTest::newRow("untouched referral form") << "untouched form"
                                             << "कृपया सही ई-मेल पता लिखें";
    // A web page that cannot be opened: the launcher's address, "<long>" standing for 140,000
    // characters, more than a browser can be handed.
    const QString checkBrowser = "\n\nकृपया जाँच लें कि कोई वेब ब्राउज़र इंस्टॉल है और आपका डिफ़ॉल्ट ब्राउज़र "
                                 "चुना गया है, और फिर दोबारा प्रयास करें।";
    const QString shorten = "\n\nकृपया आपने जो लिखा है उसे छोटा करके फिर से प्रयास करें।";
    QTest::newRow("page without a browser")
        << "page http://www.example.org/page.html"
        << "www.example.org का वेब पेज नहीं खुल सका: कोई भी वेब ब्राउज़र शुरू नहीं हो सका।" + checkBrowser;
    QTest::newRow("page without a host or a browser")
        << "page mailto:ann@example.org"
        << "वेब पेज नहीं खुल सका: कोई भी वेब ब्राउज़र शुरू नहीं हो सका।" + checkBrowser;
    QTest::newRow("page with too long an address")
        << "page http://www.example.org/?q=<long>"
        << "www.example.org का वेब पेज नहीं खुल सका: उसका पता इतना लंबा है कि उसे वेब ब्राउज़र को नहीं सौंपा "
           "जा सकता।" +
               shorten;
    QTest::newRow("page without a host, with too long an address")
        << "page mailto:<long>"
        << "वेब पेज नहीं खुल सका: उसका पता इतना लंबा है कि उसे वेब ब्राउज़र को नहीं सौंपा जा सकता।" + shorten;
}

void tst_Translation::messages()
{
    QFETCH(QString, situation);
    QFETCH(QString, text);

    LanguageScope hindi(HindiLocale);
    QCOMPARE(hindi.language(), QLocale::Hindi);
    // The answer MessageBox gives to a question, so a situation that asks, such as the update
    // reminder, gets No.
    MessageBox::setNextAnswer(MessageBox::No);
    RecordingContext fixture;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    if (situation == "second instance") {
        // A lock with the same name is held in the temporary directory first, so the application's
        // own lock sees another instance and start returns null after its message.
        InstanceLock running("qz-kelvarin", dir.path());
        QVERIFY(!running.anotherInstanceRunning());
        fixture.context->instanceLock = std::make_unique<InstanceLock>("qz-kelvarin", dir.path());
        Application app(*fixture.context);
        QCOMPARE(app.start(), nullptr);
    } else if (situation == "update reminder") {
        SettingsStore settings = SettingsStore::atFile(dir.filePath("settings.ini"));
        // A stored setting and a fixed date for the clock, chosen so that the reminder comes up;
        // the callback reports whether the reminder stored its result.
        QVERIFY(settings.writeSetting("Duration", "2026-02-23"));
        Clock clock;
        clock.setFixedToday(QDate(2026, 3, 10));
        bool recorded = false;
        runUpdateReminder(settings, clock, fixture.context->links, nullptr,
                          [&recorded](bool stored) { recorded = stored; });
        QVERIFY(recorded);
    } else if (situation.startsWith("page ")) {
        // A launcher that never opens anything, so every page fails.
        fixture.context->links = LinkLauncher([](const QUrl&) { return false; });
        Application app(*fixture.context); // it says what failed
        QString address = situation.mid(5);
        // "<long>" becomes 140000 letters; replace changes address in place before it is handed
        // on.
        fixture.context->links.setReferralAddress(address.replace("<long>", QString(140000, u'a')));
        QVERIFY(!fixture.context->links.openReferralAddress());
    } else if (situation == "blank question") {
        QuestionDialog dialog;
        // A question of spaces only counts as blank.
        dialog.findChild<QLineEdit*>("txtQuestion")->setText("   ");
        dialog.findChild<QPushButton*>("cmdOK")->click();
    } else {
        ReferFriendWindow window(*fixture.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* email = window.findChild<QLineEdit*>("txtEmail");
        auto* friendEmail = window.findChild<QLineEdit*>("txtFriendEmail");
        if (situation == "space in e-mail") {
            email->setFocus();
            // Typing a space in the e-mail box brings up the message on its own, with no Submit.
            QTest::keyClick(email, Qt::Key_Space);
        } else {
            // Otherwise the form is submitted: as it starts, with its hints, for "untouched form",
            // or with the same address in both boxes for "same e-mail".
            if (situation == "same e-mail") {
                email->setText("radha@example.org");
                friendEmail->setText("radha@example.org");
            }
            window.findChild<QPushButton*>("cmdSubmit")->click();
        }
        window.hide();
    }
    // Exactly one message per situation, and its text must be the Hindi one.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, text);
}

void tst_Translation::messageBoxButtons_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("questionButtons");
    QTest::addColumn<QString>("okButton");
    QTest::addColumn<QStringList>("spoken"); // the question's buttons, as screen readers name them

    // In Hindi each button shows its key letter apart, while screen readers hear the word alone.
    QTest::newRow("Hindi") << HindiLocale << QStringList{"हाँ (&Y)", "नहीं (&N)"} << "ठीक है"
                           << QStringList{"हाँ", "नहीं"};
    // In English the buttons keep the texts Qt gives them.
    QTest::newRow("English") << EnglishLocale << QStringList{"&Yes", "&No"} << "OK"
                             << QStringList{"Yes", "No"};
}

void tst_Translation::messageBoxButtons()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, questionButtons);
    QFETCH(QString, okButton);
    QFETCH(QStringList, spoken);

    LanguageScope language(locale);
    QStringList seen;
    QStringList heard;
    QString title;
    // Registers a callback for the next modal window: it records the title and the texts and
    // spoken names of whichever Yes, No and Ok buttons exist, in that order, then clicks the
    // button given.
    auto answerWith = [&](QMessageBox::StandardButton press) {
        whenModalAppears([&, press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            title = box->windowTitle();
            for (QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(which)) {
                    seen.append(button->text());
                    heard.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
                }
            box->button(press)->click();
        });
    };

    answerWith(QMessageBox::No);
    std::optional<MessageBox::Button> answer;
    MessageBox::question(nullptr, QStringLiteral("?"),
                         [&answer](MessageBox::Button button) { answer = button; });
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, MessageBox::No);
    QCOMPARE(seen, questionButtons);
    QCOMPARE(heard, spoken);
    QCOMPARE(title, QStringLiteral("QZ Kelvarin"));

    // Only seen is cleared; heard was compared for the question box alone.
    seen.clear();
    answerWith(QMessageBox::Ok);
    bool closed = false;
    MessageBox::critical(nullptr, QStringLiteral("!"), [&closed] { closed = true; });
    QTRY_VERIFY(closed);
    QCOMPARE(seen, QStringList{okButton});
    QCOMPARE(title, QStringLiteral("QZ Kelvarin"));
}

void tst_Translation::placeholdersOfTheLanguageShown_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // An empty message means the form is accepted: value_or turns "no message" into an empty
    // string.
    QTest::addColumn<QString>("message");

    // The hint the box showed counts as missing, exactly and after trimming spaces.
    QTest::newRow("Hindi hint for the name") << HindiLocale << "senderName"
                                             << "आपका नाम"
                                             << "कृपया अपना नाम लिखें";
    QTest::newRow("Hindi hint with spaces") << HindiLocale << "senderName"
                                            << "  आपका नाम  "
                                            << "कृपया अपना नाम लिखें";
    QTest::newRow("Hindi hint for the e-mail") << HindiLocale << "senderEmail"
                                               << "आपका ई-मेल पता"
                                               << "कृपया अपना ई-मेल पता लिखें";
    QTest::newRow("Hindi hint for the message") << HindiLocale << "message"
                                                << "आपका संदेश"
                                                << "कृपया अपना संदेश लिखें";
    QTest::newRow("Hindi hint for the friend") << HindiLocale << "friendName"
                                               << "मित्र का नाम"
                                               << "कृपया अपने मित्र का नाम लिखें";
    QTest::newRow("Hindi hint for the friend's e-mail") << HindiLocale << "friendEmail"
                                                        << "मित्र का ई-मेल पता"
                                                        << "कृपया अपने मित्र का ई-मेल पता लिखें";

    // Anything else the user typed is sent, English hints included.
    QTest::newRow("starting message with its line break") << HindiLocale << "message"
                                                          << "आपका संदेश\r\n"
                                                          << "";
    // Only the hint of the language shown counts as missing: an English hint typed under Hindi, or
    // a Hindi hint under English, is accepted.
    QTest::newRow("English hint shown in Hindi") << HindiLocale << "senderName"
                                                 << "Your Name"
                                                 << "";
    QTest::newRow("Hindi hint shown in English") << EnglishLocale << "senderName"
                                                 << "आपका नाम"
                                                 << "";
    QTest::newRow("English hint in English") << EnglishLocale << "senderName"
                                             << "Your Name"
                                             << "Please Enter Your Name";
}

void tst_Translation::placeholdersOfTheLanguageShown()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);

    LanguageScope language(locale);
    ReferralFields fields = validReferral();
    if (field == "senderName")
        fields.senderName = value;
    else if (field == "senderEmail")
        fields.senderEmail = value;
    else if (field == "message")
        fields.message = value;
    else if (field == "friendName")
        fields.friendName = value;
    else
        fields.friendEmail = value;

    // Compared as text, so an accepted form has to give no message at all.
    QCOMPARE(missingFieldMessage(fields).value_or(QString()), message);
}

void tst_Translation::referralFormStartsWithHindiPlaceholders()
{
    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    ReferFriendWindow window(*fixture.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto* name = window.findChild<QLineEdit*>("txtName");
    QCOMPARE(name->text(), QStringLiteral("आपका नाम"));
    QCOMPARE(window.findChild<QLineEdit*>("txtFriendEmail")->text(), QStringLiteral("मित्र का ई-मेल पता"));

    // The box empties when it takes the focus and gets its Hindi hint back when left empty.
    name->setFocus(Qt::TabFocusReason);
    // Posted events are delivered before the text is read, so work queued by the focus change has
    // run.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(name->text(), QString());
    window.findChild<QLineEdit*>("txtEmail")->setFocus(Qt::TabFocusReason);
    // Moving the focus on with the box still empty brings its Hindi hint back.
    QCOMPARE(name->text(), QStringLiteral("आपका नाम"));
}

void tst_Translation::textBoxMenus_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("question") << "txtQuestion";
    QTest::newRow("referral box") << "txtName";
}

void tst_Translation::textBoxMenus()
{
    QFETCH(QString, box);

    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    std::unique_ptr<QWidget> window;
    if (box == "txtQuestion")
        window = std::make_unique<QuestionDialog>();
    else
        window = std::make_unique<ReferFriendWindow>(*fixture.context);
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(window->findChild<QLineEdit*>(box)->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    QCOMPARE(texts, QStringList({"पूर्ववत करें (&U)", "फिर से करें (&R)", "काटें (&T)", "प्रतिलिपि बनाएँ (&C)",
                                 "चिपकाएँ (&P)", "हटाएँ", "सब चुनें"}));
}

void tst_Translation::windowsInHindi_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    // The value queued for the window to draw; the refer-a-friend rows use 0, 0.25, 0.5 and 0.75
    // for support texts 0 to 3.
    QTest::addColumn<float>("draw");

    // The main window's pages, with each of the two promotional labels in front.
    QTest::newRow("main window, grid") << "frmMain"
                                       << "grid" << 0.0f;
    QTest::newRow("main window, result with co-brand label") << "frmMain"
                                                             << "co-brand" << 0.0f;
    QTest::newRow("main window, result with full-brand label") << "frmMain"
                                                               << "full-brand" << 0.0f;
    QTest::newRow("question dialog") << "frmAtFirst"
                                     << "" << 0.0f;
    QTest::newRow("About dialog") << "frmAbout"
                                  << "" << 0.0f;
    // The four support texts of the refer-a-friend window.
    QTest::newRow("refer-a-friend window, support text 0") << "frmNagScreen2"
                                                           << "" << 0.0f;
    QTest::newRow("refer-a-friend window, support text 1") << "frmNagScreen2"
                                                           << "" << 0.25f;
    QTest::newRow("refer-a-friend window, support text 2") << "frmNagScreen2"
                                                           << "" << 0.5f;
    QTest::newRow("refer-a-friend window, support text 3") << "frmNagScreen2"
                                                           << "" << 0.75f;
}

// One of the program's windows as the user meets it: the main window on its grid or on
// its result page with one promotion in front, or one of the other three.
std::unique_ptr<QWidget> buildWindow(const QString& window, const QString& page, Session& session)
{
    if (window == "frmMain") {
        auto main = std::make_unique<MainWindow>(session);
        if (page != "grid") {
            // The result page with cell 0's reply, which answersAndReferences shows has a value.
            main->showResult(HindiQuestion, *Oracle::consult(0));
            if (page == "co-brand")
                main->bringCoBrandToFront();
            else
                main->bringFullBrandToFront();
        }
        return main;
    }
    if (window == "frmAtFirst")
        return std::make_unique<QuestionDialog>();
    if (window == "frmAbout")
        return std::make_unique<AboutDialog>(session);
    return std::make_unique<ReferFriendWindow>(session);
}

void tst_Translation::windowsInHindi()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    QFETCH(float, draw);

    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    // Queued before the window is built, so the window's constructor draws it.
    fixture.context->random.queueValues({draw});
    const std::unique_ptr<QWidget> shown = buildWindow(window, page, *fixture.context);
    QCOMPARE(shown->objectName(), window);

    const QStringList problems = hindiProblems(shown.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void tst_Translation::signsAboveTheHeadline_data()
{
    // The same windows, pages and draws as windowsInHindi.
    windowsInHindi_data();
}

void tst_Translation::signsAboveTheHeadline()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    QFETCH(float, draw);

    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    fixture.context->random.queueValues({draw});
    const std::unique_ptr<QWidget> shown = buildWindow(window, page, *fixture.context);

    QStringList problems;
    // Only labels that are visible within the window and have text are measured.
    for (QLabel* label : shown->findChildren<QLabel*>())
        if (label->isVisibleTo(shown.get()) && !label->text().isEmpty())
            if (const QString problem = cutAtTheTop(label); !problem.isEmpty())
                problems.append(label->objectName() + QStringLiteral(": ") + problem);
    // Fonts differ in how far these signs rise: say which one drew them.
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("Devanagari drawn with %1:\n%2")
                                                .arg(devanagariFamily(shown->font()), problems.join(u'\n'))));
}

void tst_Translation::resultPageHoldsEveryAnswer()
{
    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    MainWindow window(*fixture.context);
    // Cells 0..8 give the eight answers (cells 2 and 3 share one).
    for (int cell = 0; cell < 9; ++cell) {
        window.showResult(HindiQuestion, *Oracle::consult(cell));
        QStringList problems;
        for (const char* name : {"lblResult_0", "lblResult_1", "lblResult_2"}) {
            auto* label = window.findChild<QLabel*>(name);
            QVERIFY(label);
            // Each result label must read as Hindi, have a font for every letter and fit its box.
            for (const QString& problem :
                 {notHindi(label->text()), notCovered(label->font(), label->text()), overflows(label)})
                if (!problem.isEmpty())
                    problems.append(QStringLiteral("cell %1, %2: %3").arg(cell).arg(name, problem));
        }
        // The verse line grows with its text; it stays clear of Back below it.
        auto* verse = window.findChild<QLabel*>("lblResult_2");
        // bottom() is the last row the label covers, so touching Back's top row already counts.
        if (verse->geometry().bottom() >= window.findChild<QWidget*>("cmdBack")->y())
            problems.append(QStringLiteral("cell %1: the verse line reaches the Back button").arg(cell));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
}

void tst_Translation::accessKeysKeepTheirLetters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");

    QTest::newRow("File") << "frmMain"
                          << "mnuFile" << QKeySequence(Qt::ALT | Qt::Key_F);
    QTest::newRow("Exit") << "frmMain"
                          << "mnuExit" << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("Help") << "frmMain"
                          << "mnuHelp" << QKeySequence(Qt::ALT | Qt::Key_H);
    QTest::newRow("Donate") << "frmMain"
                            << "mnuDonate" << QKeySequence(Qt::ALT | Qt::Key_D);
    QTest::newRow("Back") << "frmMain"
                          << "cmdBack" << QKeySequence(Qt::ALT | Qt::Key_B);
    QTest::newRow("Refer A Friend Now") << "frmNagScreen2"
                                        << "cmdSubmit" << QKeySequence(Qt::ALT | Qt::Key_N);
    QTest::newRow("Exit button") << "frmNagScreen2"
                                 << "cmdClose" << QKeySequence(Qt::ALT | Qt::Key_X);
}

void tst_Translation::accessKeysKeepTheirLetters()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);

    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    std::unique_ptr<QWidget> shown;
    if (window == "frmMain") {
        auto main = std::make_unique<MainWindow>(*fixture.context);
        // Back lies on the result page.
        main->ensureResultPage();
        shown = std::move(main);
    } else {
        shown = std::make_unique<ReferFriendWindow>(*fixture.context);
    }

    QString text;
    // The control is looked up as a button, then as a menu by its title, then as an action.
    if (auto* button = shown->findChild<QAbstractButton*>(control))
        text = button->text();
    else if (auto* menu = shown->findChild<QMenu*>(control))
        text = menu->title();
    else if (auto* action = shown->findChild<QAction*>(control))
        text = action->text();
    QVERIFY2(hasDevanagari(text), qPrintable(control + ": \"" + text + "\""));
    // mnemonic turns the "&" letter into Alt+letter: "वापस (&B)" gives Alt+B.
    QCOMPARE(QKeySequence::mnemonic(text), key);
}

void tst_Translation::spokenNamesLeaveOutAccessKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("English, key inside the word") << "E&xit"
                                                  << "Exit";
    QTest::newRow("English, key first") << "&Back"
                                        << "Back";
    QTest::newRow("Hindi, key written apart") << "वापस (&B)"
                                              << "वापस";
    QTest::newRow("Hindi, several words") << "अभी मित्र को बताएँ (&N)"
                                          << "अभी मित्र को बताएँ";
    QTest::newRow("no key") << "Click Here To Visit Dunmere Softwares"
                            << "Click Here To Visit Dunmere Softwares";
    // "&&" stays as one literal "&" and the key marker "(&A)" is dropped.
    QTest::newRow("an ampersand itself") << "Ann && Bob (&A)"
                                         << "Ann & Bob";
    // Brackets that hold no key stay
    QTest::newRow("bracketed word") << "Reference (Balakanda)"
                                    << "Reference (Balakanda)";
    QTest::newRow("bracketed ampersand") << "Rock (&&)"
                                         << "Rock (&)";
}

void tst_Translation::spokenNamesLeaveOutAccessKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);

    // The helper and the name of a real PushButton must agree; the button's accessible interface
    // comes through the factories installed in initTestCase.
    QCOMPARE(Accessibility::withoutAccessKey(text), spoken);
    RecordingContext fixture;
    QWidget parent;
    PushButton button(text, &parent);
    QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), spoken);
}

void tst_Translation::screenReaderNamesInHindi_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty for the window itself
    QTest::addColumn<QString>("spoken");

    QTest::newRow("question dialog") << "frmAtFirst"
                                     << ""
                                     << "QZ Kelvarin: प्रश्न";
    QTest::newRow("About dialog") << "frmAbout"
                                  << ""
                                  << "QZ Kelvarin: परिचय";
    QTest::newRow("refer-a-friend window") << "frmNagScreen2"
                                           << ""
                                           << "QZ Kelvarin: मित्र को बताएँ";
    QTest::newRow("result panel") << "frmMain"
                                  << "resultBox"
                                  << "आपके प्रश्न का फल";
    QTest::newRow("result page") << "frmMain"
                                 << "fraResult"
                                 << "फल";
    QTest::newRow("grid page") << "frmMain"
                               << "fraMain"
                               << "प्रतीक तालिका";
    QTest::newRow("promotion") << "frmMain"
                               << "fraFullBrand"
                               << "विज्ञापन";
    QTest::newRow("verse card") << "frmMain"
                                << "imgVeda"
                                << "चौपाई का चित्र";
    QTest::newRow("Back") << "frmMain"
                          << "cmdBack"
                          << "वापस";
    QTest::newRow("Exit") << "frmNagScreen2"
                          << "cmdClose"
                          << "बाहर निकलें";
    QTest::newRow("Submit") << "frmNagScreen2"
                            << "cmdSubmit"
                            << "अभी मित्र को बताएँ";
}

void tst_Translation::screenReaderNamesInHindi()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, spoken);

    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    // Window rows use the grid page; control rows use the result page with the full-brand label in
    // front, so every control named in the rows exists.
    const std::unique_ptr<QWidget> shown =
        buildWindow(window, control.isEmpty() ? "grid" : "full-brand", *fixture.context);
    QWidget* widget = control.isEmpty() ? shown.get() : shown->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), spoken);
    // Its title stays what it was.
    if (control.isEmpty())
        QCOMPARE(shown->windowTitle(), QStringLiteral("QZ Kelvarin संस्करण 1.0"));
}

void tst_Translation::copiedResultInHindi()
{
    LanguageScope hindi(HindiLocale);
    RecordingContext fixture;
    MainWindow window(*fixture.context);
    // Cell 17's reply. The copied text holds, line by line, the question, the answer, the verse
    // with its transliteration and its English, then the reference.
    window.showResult(HindiQuestion, *Oracle::consult(17));
    window.findChild<ResultPage*>()->copyResult();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("आपका प्रश्न: क्या मेरी यात्रा सफल होगी?\n"
                            "आपके प्रश्न का फल: इस कार्य के पूरा होने में कुछ संदेह है। प्रभु पर विश्वास रखें, सब "
                            "मंगल होगा।\n"
                            "सुफल मनोरथ होहुँ तुम्हारे। रामु लखनु सुनि भए सुखारे॥\n"
                            "SUPHALA MANORATHA HOHUṂ TUMHĀRE\n"
                            "RĀMU LAKHANU SUNI BHAE SUKHĀRE\n"
                            "May all the wishes of your heart bear fruit.\n"
                            "Rama and Lakshmana rejoiced to hear it.\n"
                            "संदर्भ: शिव-पार्वती संवाद में (बालकाण्ड, दोहा 51, चौपाई 4 क)"));
    // The menu entry in Hindi, its key letter kept.
    auto* copy = window.findChild<QAction*>("mnuCopy");
    QVERIFY(copy);
    // The Copy entry is in Hindi and keeps C as its key letter.
    QCOMPARE(copy->text(), QStringLiteral("प्रतिलिपि बनाएँ (&C)"));
}

QTEST_MAIN(tst_Translation)
#include "tst_translation.moc"
