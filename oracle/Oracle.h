#pragma once

/*
 * The oracle: the cell a user picks, in, its reply, out.
 *
 *   cell (0..224, row-major over the 15 x 15 grid)
 *     -> answer number: the nine-step cycle 1, 2, 3, 3, 4, 5, 6, 7, 8 over cell mod 9
 *     -> answer text and verse reference of that answer, in the language shown
 *     -> verse: cell mod 9, whose card the result shows
 *   = Consultation
 *
 * Nothing else goes in: the question never changes the reply, and the same cell always gives
 * the same one. Cells, verses and the tiles' texts are in Cell.h and Verses.h.
 */

#include "oracle/Cell.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>

// The reply to one consultation.
struct Consultation
{
    int cell = 0;
    // 1..8. Answer 3 stands twice in the cycle, so it is the reply of 50 cells and every other
    // answer of 25.
    int answer = 0;
    // 0..8: the verse whose card the result shows.
    int verse = 0;
    QString answerText;
    QString verseReference;
};

class Oracle
{
    // The answers and references are shown in the language of the installed catalogue.
    Q_DECLARE_TR_FUNCTIONS(Oracle)

public:
    static constexpr int AnswerCount = 8;
    // The answer numbers along the verses of a row of nine cells. Nine places for eight answers:
    // the third answer stands at two of them.
    static constexpr std::array<int, Cell::VerseCount> AnswerCycle = {1, 2, 3, 3, 4, 5, 6, 7, 8};

    // The answer number of a cell of the grid.
    static constexpr int answerNumber(int cell) { return AnswerCycle[std::size_t(Cell::verseNumber(cell))]; }

    // The reply for a cell; nothing for a cell outside the grid.
    static std::optional<Consultation> consult(int cell);

    // The texts of answer number n (1..8) in the language shown; empty outside.
    static QString answerText(int answerNumber);
    static QString verseReference(int answerNumber);
};
