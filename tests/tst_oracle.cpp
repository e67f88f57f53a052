/*
 * Checks the oracle as the tests expect it: Oracle::consult maps each of 225 cells, rows of 15, to
 * a reply chosen by the cell's place in a cycle of nine (cell mod 9), and anything outside 0 to
 * 224 gets no reply. The place picks the card verse directly and an answer from 1 to 8, with
 * places 2 and 3 both giving answer 3. Verses lays each verse's letters over the cells of one
 * place in the cycle, read in cell order, so tile texts and replies share the same cycle.
 */
#include "oracle/Cell.h"
#include "oracle/Oracle.h"
#include "oracle/Verses.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_Oracle : public QObject
{
    Q_OBJECT

private slots:
    void consultation_data();
    void consultation();
    void answerDistribution();
    void cellsOutsideTheGrid_data();
    void cellsOutsideTheGrid();

    void tileTexts_data();
    void tileTexts();
    void everyVerseIsSpelledByItsTiles();
};

// Each row gives a cell and the reply it must get: answer number, answer text, verse reference and
// card verse, the last being the place in the cycle.
void tst_Oracle::consultation_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("answerNumber");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verse");
    QTest::addColumn<int>("cardVerse");

    const QString good = "You will have good results in the task you take up.";
    const QString sita = "In Sita's worship of Gauri (Balakanda: 235.4.a)";
    const QString failure = "You will not achieve success in your work. You may have to face failure.";
    const QString communion = "In communion (Satsangavarna) (Balakanda: 6.3.b)";
    const QString doubt =
        "There is some doubt in completion of this task. Have faith in God and everything will be fine.";
    const QString shiva = "In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)";

    // First row and the start of the cycle
    QTest::newRow("cell 0, first tile") << 0 << 1 << good << sita << 0;
    QTest::newRow("cell 1") << 1 << 2 << "You are worried about your welfare. Go ahead and do not worry."
                            << "When Hanuman enters Lanka (Sundarakanda: 4.1.a)" << 1;
    // Place 2 gives answer 3, and place 3 below gives it again; from place 4 on the answer equals
    // the place, as for cell 5.
    QTest::newRow("cell 2, answer 3") << 2 << 3 << failure << communion << 2;
    QTest::newRow("cell 3, answer 3 again, other card") << 3 << 3 << failure << communion << 3;
    QTest::newRow("cell 5") << 5 << 5 << "Result will be fruitful."
                            << "This alludes to Hanuman's entry into Lanka (Sundarakanda: 4.1.a)" << 5;
    QTest::newRow("cell 8, last of the cycle") << 8 << 8 << doubt << shiva << 8;
    // The cycle runs across row ends
    QTest::newRow("cell 9, cycle restarts") << 9 << 1 << good << sita << 0;
    // 11 mod 9 = 2 and 12 mod 9 = 3, the two places that share answer 3 and its reference, with
    // card verses 2 and 3.
    QTest::newRow("cells 11 and 12 share answer 3 (11)") << 11 << 3 << failure << communion << 2;
    QTest::newRow("cells 11 and 12 share answer 3 (12)") << 12 << 3 << failure << communion << 3;
    // 15 mod 9 = 6, so the cycle does not restart with a row: answer 6, card verse 6.
    QTest::newRow("cell 15, first of row 1")
        << 15 << 6 << "This is not a good sign. Think before you take a step."
        << "Mandodari bewailing the death of Ravana (Lankakanda: 103.4.a)" << 6;
    // Centre and last cells
    QTest::newRow("cell 112, centre")
        << 112 << 4 << "The result will be excellent. You will achieve great success."
        << "The holy company of the saints (Balakanda 1.4.a)" << 4;
    QTest::newRow("cell 223") << 223 << 7 << "The result will be auspicious."
                              << "Guru 's blessing of Rama and Lakshamana (Balakanda: 236.2.b)" << 7;
    QTest::newRow("cell 224, last tile") << 224 << 8 << doubt << shiva << 8;
}

// Checks every field of the reply, then asks again to show that the reply depends on the cell
// alone.
void tst_Oracle::consultation()
{
    QFETCH(int, cell);
    QFETCH(int, answerNumber);
    QFETCH(QString, answer);
    QFETCH(QString, verse);
    QFETCH(int, cardVerse);

    const std::optional<Consultation> reply = Oracle::consult(cell);
    QVERIFY(reply.has_value());
    QCOMPARE(reply->cell, cell);
    QCOMPARE(reply->answer, answerNumber);
    QCOMPARE(reply->answerText, answer);
    QCOMPARE(reply->verseReference, verse);
    QCOMPARE(reply->verse, cardVerse);

    // The same cell always gives the same reply.
    const std::optional<Consultation> again = Oracle::consult(cell);
    QVERIFY(again.has_value());
    QCOMPARE(again->answerText, reply->answerText);
    QCOMPARE(again->verseReference, reply->verseReference);
    QCOMPARE(again->verse, reply->verse);
}

// Walks all cells and counts how many give each answer text, each reference and each card verse.
void tst_Oracle::answerDistribution()
{
    // Nine places in the cycle for eight answers: answer 3 is the reply of twice as many cells.
    QMap<QString, int> cellsPerAnswer;
    QSet<QString> references;
    QList<int> cellsPerVerse(Cell::VerseCount, 0);
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const std::optional<Consultation> reply = Oracle::consult(cell);
        QVERIFY2(reply && !reply->answerText.isEmpty() && !reply->verseReference.isEmpty(),
                 qPrintable(QString::number(cell)));
        ++cellsPerAnswer[reply->answerText];
        references.insert(reply->verseReference);
        ++cellsPerVerse[reply->verse];
    }
    // Eight answers and eight references because places 2 and 3 share both; 225 cells over nine
    // places give 25 cells a place, so answer 3, with two places, gets 50.
    QCOMPARE(cellsPerAnswer.size(), 8);
    QCOMPARE(references.size(), 8);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(cellsPerAnswer.value(Oracle::answerText(n)), n == 3 ? 50 : 25);
    QCOMPARE(cellsPerVerse, QList<int>(Cell::VerseCount, 25));
}

void tst_Oracle::cellsOutsideTheGrid_data()
{
    QTest::addColumn<int>("cell");
    QTest::newRow("225, one past the last") << 225;
    QTest::newRow("-1") << -1;
    QTest::newRow("300") << 300;
    QTest::newRow("largest 16-bit value") << 32767;
    QTest::newRow("smallest 16-bit value") << -32768;
}

// Besides the cell, answerText(0) and verseReference(9) are checked to be empty, numbers outside
// their ranges giving an empty string instead of a reply.
void tst_Oracle::cellsOutsideTheGrid()
{
    QFETCH(int, cell);
    QVERIFY(!Oracle::consult(cell).has_value());
    QCOMPARE(Oracle::answerText(0), QString());
    QCOMPARE(Oracle::verseReference(9), QString());
}

// A verse's tiles are the cells verse, verse + 9, verse + 18 and on, so cell 8 is the first tile
// of verse 8 and cell 9 the second of verse 0.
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
    // 216 = 24 × 9 is the 25th and last tile of verse 0.
    QTest::newRow("cell 216, last of verse 0") << 216 << u"री"_s << false;
    QTest::newRow("cell 224, last tile") << 224 << u"रे"_s << false;
    // 4 + 9 × 11 = 103 is the 12th tile of verse 4, and 5 × 9 = 45 the 6th of verse 0; a tile may
    // hold a lone vowel sign or a conjunct of several code points.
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

// Joins each verse's tiles in cell order and requires the result to equal Verses::letters for that
// verse, with no empty tile; it also counts the marked tiles.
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
        // The full text, unlike the tile letters, keeps its single and double dandas, the latter
        // at its end.
        QVERIFY(Verses::text(verse).contains(u'।'));
        QVERIFY(Verses::text(verse).endsWith(u'॥'));
    }
    // Exactly one marked tile in the whole grid, cell 67 by the rows above.
    QCOMPARE(marks, 1);
}

QTEST_GUILESS_MAIN(tst_Oracle)
#include "tst_oracle.moc"
