#include "oracle/Cell.h"
#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "oracle/VerseCardList.h"
#include "oracle/Verses.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Records what a consultation writes; elements never written stay at their marker.
class RecordingView : public ResultView
{
public:
    QImage card;
    QString question = QStringLiteral("<question>");
    QString answer = QStringLiteral("<answer>");
    QString verse = QStringLiteral("<verse>");
    int cardWrites = 0;

    void setVerseCard(const QImage& image) override
    {
        card = image;
        ++cardWrites;
    }
    void setQuestionLine(const QString& text) override { question = text; }
    void setAnswerLine(const QString& text) override { answer = text; }
    void setVerseLine(const QString& text) override { verse = text; }
};

} // namespace

class tst_Oracle : public QObject
{
    Q_OBJECT

private slots:
    void consultation_data();
    void consultation();
    void answerDistribution();
    void cellsOutsideTheGrid_data();
    void cellsOutsideTheGrid();
    void anotherCellReplacesEverything();

    void tileTexts_data();
    void tileTexts();
    void everyVerseIsSpelledByItsTiles();
    void cardPositions_data();
    void cardPositions();
    void tileGeometry_data();
    void tileGeometry();
};

void tst_Oracle::consultation_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verse");
    QTest::addColumn<int>("cardVerse");
    QTest::addColumn<QString>("question");

    const QString good = "You will have good results in the task you take up.";
    const QString sita = "In Sita's worship of Gauri (Balakanda: 235.4.a)";
    const QString failure = "You will not achieve success in your work. You may have to face failure.";
    const QString communion = "In communion (Satsangavarna) (Balakanda: 6.3.b)";
    const QString doubt =
        "There is some doubt in completion of this task. Have faith in God and everything will be fine.";
    const QString shiva = "In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)";

    // First row and the start of the cycle
    QTest::newRow("cell 0, first tile") << 0 << good << sita << 0 << "Will it rain?";
    QTest::newRow("cell 1") << 1 << "You are worried about your welfare. Go ahead and do not worry."
                            << "When Hanuman enters Lanka (Sundarakanda: 4.1.a)" << 1 << "Will it rain?";
    QTest::newRow("cell 2, answer 3") << 2 << failure << communion << 2 << "Will it rain?";
    QTest::newRow("cell 3, answer 3 again, other card") << 3 << failure << communion << 3 << "Will it rain?";
    QTest::newRow("cell 5") << 5 << "Result will be fruitful."
                            << "This alludes to Hanuman's entry into Lanka (Sundarakanda: 4.1.a)" << 5
                            << "Will it rain?";
    QTest::newRow("cell 8, last of the cycle") << 8 << doubt << shiva << 8 << "Will it rain?";
    // The cycle runs across row ends
    QTest::newRow("cell 9, cycle restarts") << 9 << good << sita << 0 << "Will it rain?";
    QTest::newRow("cells 11 and 12 share answer 3 (11)")
        << 11 << failure << communion << 2 << "Will it rain?";
    QTest::newRow("cells 11 and 12 share answer 3 (12)")
        << 12 << failure << communion << 3 << "Will it rain?";
    QTest::newRow("cell 15, first of row 1")
        << 15 << "This is not a good sign. Think before you take a step."
        << "Mandodari bewailing the death of Ravana (Lankakanda: 103.4.a)" << 6 << "Will it rain?";
    // Centre and last cells
    QTest::newRow("cell 112, centre")
        << 112 << "The result will be excellent. You will achieve great success."
        << "The holy company of the saints (Balakanda 1.4.a)" << 4 << "Will it rain?";
    QTest::newRow("cell 223") << 223 << "The result will be auspicious."
                              << "Guru 's blessing of Rama and Lakshamana (Balakanda: 236.2.b)" << 7
                              << "Will it rain?";
    QTest::newRow("cell 224, last tile") << 224 << doubt << shiva << 8 << "Will it rain?";
    // A question closed without OK leaves the empty text: the oracle answers all the same.
    QTest::newRow("cell 0, empty question") << 0 << good << sita << 0 << "";
}

void tst_Oracle::consultation()
{
    QFETCH(int, cell);
    QFETCH(QString, answer);
    QFETCH(QString, verse);
    QFETCH(int, cardVerse);
    QFETCH(QString, question);

    VerseCardList cards;
    Oracle oracle(cards);
    RecordingView view;
    oracle.consult(static_cast<qint16>(cell), question, view);

    QCOMPARE(view.question, question);
    QCOMPARE(view.cardWrites, 1);
    QCOMPARE(view.answer, answer);
    QCOMPARE(view.verse, verse);
    const QImage expected = Pictures::card(cardVerse);
    QVERIFY(!expected.isNull());
    QCOMPARE(view.card, expected);

    // The same cell always gives the same reply.
    RecordingView again;
    oracle.consult(static_cast<qint16>(cell), QStringLiteral("Something else?"), again);
    QCOMPARE(again.answer, view.answer);
    QCOMPARE(again.verse, view.verse);
    QCOMPARE(again.card, view.card);
}

void tst_Oracle::answerDistribution()
{
    VerseCardList cards;
    Oracle oracle(cards);
    QMap<QString, int> cellsPerAnswer;
    QSet<QString> verses;
    for (int cell = 0; cell < Cell::Count; ++cell) {
        RecordingView view;
        oracle.consult(static_cast<qint16>(cell), QString(), view);
        QVERIFY2(!view.answer.isEmpty() && view.answer != "<answer>", qPrintable(QString::number(cell)));
        QVERIFY2(!view.verse.isEmpty() && view.verse != "<verse>", qPrintable(QString::number(cell)));
        ++cellsPerAnswer[view.answer];
        verses.insert(view.verse);
    }
    QCOMPARE(cellsPerAnswer.size(), 8);
    QCOMPARE(verses.size(), 8);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(cellsPerAnswer.value(Oracle::answerText(n)), n == 3 ? 50 : 25);
}

void tst_Oracle::cellsOutsideTheGrid_data()
{
    QTest::addColumn<int>("cell");
    QTest::newRow("225, the unwritten entry") << 225;
    QTest::newRow("-1") << -1;
    QTest::newRow("300") << 300;
    QTest::newRow("largest 16-bit value") << 32767;
    QTest::newRow("smallest 16-bit value") << -32768;
}

void tst_Oracle::cellsOutsideTheGrid()
{
    QFETCH(int, cell);
    VerseCardList cards;
    Oracle oracle(cards);
    RecordingView view;
    oracle.consult(static_cast<qint16>(cell), QStringLiteral("Q"), view);

    QCOMPARE(view.question, QStringLiteral("Q"));
    QCOMPARE(view.answer, QStringLiteral("<answer>"));
    QCOMPARE(view.verse, QStringLiteral("<verse>"));
    QCOMPARE(view.cardWrites, 0);
}

void tst_Oracle::anotherCellReplacesEverything()
{
    VerseCardList cards;
    Oracle oracle(cards);
    RecordingView view;
    oracle.consult(0, QStringLiteral("first"), view);
    const QImage firstCard = view.card;
    oracle.consult(112, QStringLiteral("second"), view);
    QCOMPARE(view.question, QStringLiteral("second"));
    QCOMPARE(view.answer, Oracle::answerText(4));
    QCOMPARE(view.verse, Oracle::verseReference(4));
    QVERIFY(view.card != firstCard);

    // A failed consultation leaves the card it does not replace.
    oracle.consult(-1, QStringLiteral("third"), view);
    QCOMPARE(view.card, Pictures::card(4));
    QCOMPARE(view.answer, Oracle::answerText(4));
}

void tst_Oracle::tileTexts_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");

    QTest::newRow("cell 0") << 0 << u"सु"_s << false;
    QTest::newRow("cell 8, verse 8 starts") << 8 << u"सु"_s << false;
    QTest::newRow("cell 9, verse 0 goes on") << 9 << u"नु"_s << false;
    QTest::newRow("cell 67 carries the mark") << 67 << u"म"_s << true;
    QTest::newRow("cell 112, centre") << 112 << u"खा"_s << false;
    QTest::newRow("cell 216, last of verse 0") << 216 << u"री"_s << false;
    QTest::newRow("cell 224, last tile") << 224 << u"रे"_s << false;
    QTest::newRow("lone long-a sign") << 4 + 9 * 11 << u"ा"_s << false;
    QTest::newRow("conjunct") << 5 * 9 << u"त्य"_s << false;
    QTest::newRow("outside the grid") << 225 << QString() << false;
}

void tst_Oracle::tileTexts()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    QCOMPARE(Verses::tileText(cell), text);
    QCOMPARE(Verses::tileHasMark(cell), marked);
}

void tst_Oracle::everyVerseIsSpelledByItsTiles()
{
    int marks = 0;
    for (int verse = 0; verse < Cell::VerseCount; ++verse) {
        QString spelled;
        for (int cell = verse; cell < Cell::Count; cell += Cell::VerseCount) {
            QVERIFY(!Verses::tileText(cell).isEmpty());
            spelled += Verses::tileText(cell);
            marks += Verses::tileHasMark(cell) ? 1 : 0;
        }
        QCOMPARE(spelled, Verses::letters(verse));
        QVERIFY(Verses::text(verse).contains(u'।'));
        QVERIFY(Verses::text(verse).endsWith(u'॥'));
    }
    QCOMPARE(marks, 1);
}

void tst_Oracle::cardPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("verse"); // -1: no card
    QTest::addColumn<QString>("name");

    QTest::newRow("0: none") << 0 << -1 << QString();
    QTest::newRow("1") << 1 << 0 << "1_1_ram_sunu_siya_satya_asisa_hamari.jpg";
    QTest::newRow("2") << 2 << 1 << "1_2_ram_prabisi_nagara_kije_saba_kaja.jpg";
    QTest::newRow("16, first of row 2") << 16 << 6 << "2_1_ram_garala_sudha_ripu_karahin_mitai.jpg";
    QTest::newRow("113, centre cell") << 113 << 4 << "8_8_ram_hoihe_soi_jo_rama_rachi_rakha.jpg";
    QTest::newRow("217, last named") << 217 << 0 << "15_7_ram_sunu_siya_satya_asisa_hamari.jpg";
    QTest::newRow("218, unnamed") << 218 << 1 << QString();
    QTest::newRow("225, unnamed") << 225 << 8 << QString();
    QTest::newRow("226: none") << 226 << -1 << QString();
    QTest::newRow("-1: none") << -1 << -1 << QString();
}

void tst_Oracle::cardPositions()
{
    QFETCH(int, position);
    QFETCH(int, verse);
    QFETCH(QString, name);

    VerseCardList cards;
    const auto card = cards.card(position);
    QCOMPARE(VerseCardList::cardName(position), name);
    if (verse < 0) {
        QVERIFY(!card.has_value());
        QVERIFY(!VerseCardList::verseAt(position).has_value());
        return;
    }
    QVERIFY(card.has_value());
    QCOMPARE(*card, Pictures::card(verse));
    QCOMPARE(VerseCardList::verseAt(position), std::optional<int>(verse));
}

void tst_Oracle::tileGeometry_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("top left") << 0 << QRect(2, 8, 35, 35);
    QTest::newRow("end of row 0") << 14 << QRect(2 + 14 * 35, 8, 35, 35);
    QTest::newRow("start of row 1") << 15 << QRect(2, 43, 35, 35);
    QTest::newRow("bottom right") << 224 << QRect(492, 498, 35, 35);
}

void tst_Oracle::tileGeometry()
{
    QFETCH(int, cell);
    QFETCH(QRect, rect);
    QCOMPARE(Cell::tileRect(cell), rect);
    // Neighbours touch: no gap, no overlap.
    if (Cell::column(cell) < Cell::GridSize - 1)
        QCOMPARE(Cell::tileRect(cell + 1).left(), rect.right() + 1);
}

QTEST_GUILESS_MAIN(tst_Oracle)
#include "tst_oracle.moc"
